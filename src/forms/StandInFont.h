#pragma once

#include <QFont>

// The windows are drawn for "MS Sans Serif", which the desktop does not have;
// DejaVu Sans comes with every Debian desktop and stands in for it at the
// same pixel sizes. Sizes are in pixels, so Qt's scaling keeps the layout.
inline QFont standInFont(int pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
