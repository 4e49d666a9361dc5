#pragma once

#include <QString>

class TextModel;

// Part of one line around a position, all of it unless it is long: what a
// screen reader and an input method look at, so that a line of any length
// answers at once. Line breaks are no part of it, so its
// characters and its bytes count alike.
struct LineSurrounding
{
    // how far either side of the position it reaches at most
    static constexpr qsizetype reach = 4096;

    static LineSurrounding around(const TextModel &model, qsizetype position);
    // where the part around position starts, without its text
    static qsizetype startAround(const TextModel &model, qsizetype position);

    qsizetype start = 0;
    QString text;
};
