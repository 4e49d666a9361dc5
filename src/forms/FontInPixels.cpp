/*
 * Builds a new font from the family, size and four style traits of another, so that nothing else
 * carries over.
 */
#include "forms/FontInPixels.h"

#include <algorithm>

namespace {

int pixelsOfPoints(qreal points)
{
    constexpr qreal pixelsPerPoint = 96.0 / 72.0;
    return std::max(1, qRound(points * pixelsPerPoint));
}

} // namespace

QFont fontInPixels(const QFont &chosen)
{
    QFont font(chosen.family());
    // pointSizeF() is -1 for a font sized in pixels, whose pixel size is then taken unchanged.
    font.setPixelSize(chosen.pointSizeF() > 0 ? pixelsOfPoints(chosen.pointSizeF()) : chosen.pixelSize());
    font.setBold(chosen.weight() > QFont::Normal);
    font.setItalic(chosen.italic());
    font.setUnderline(chosen.underline());
    font.setStrikeOut(chosen.strikeOut());
    return font;
}
