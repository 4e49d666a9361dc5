#pragma once

#include <QFont>

// The windows are drawn for "MS Sans Serif", which the desktop does not have.
// Liberation Sans (Debian's fonts-liberation2) has the narrow letters it had,
// so the help text's lines fit its window as they were written. Sizes are in
// pixels, so Qt's scaling keeps the layout.
inline QFont standInFont(int pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
