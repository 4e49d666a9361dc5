#pragma once

#include <QColor>
#include <QFont>

// How the viewer draws its text: the font, sized in pixels, and the colour.
struct TextLook
{
    QFont font;
    QColor colour;

    friend bool operator==(const TextLook &, const TextLook &) = default;
};
