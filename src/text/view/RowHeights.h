#pragma once

#include "text/view/ViewRow.h"

#include <optional>

// The rows a view scrolls over, in stretches of one or more rows each, a
// stretch named by its first position: what a scroll asks of the layouts,
// and a test of the scroll gives it.
class RowHeights
{
public:
    virtual ~RowHeights() = default;

    // The stretch that holds position; an empty text shows one stretch.
    virtual qsizetype stretchOf(qsizetype position) = 0;
    virtual std::optional<qsizetype> nextStretch(qsizetype stretch) = 0;
    virtual std::optional<qsizetype> previousStretch(qsizetype stretch) = 0;
    virtual qsizetype lastStretch() = 0;
    // never below one
    virtual int rowCount(qsizetype stretch) = 0;
    virtual qreal rowHeight(ViewRow row) = 0;
    // How far below a scrolled view's top edge row shows when it is on top.
    virtual qreal topGap(ViewRow row) = 0;
    // The rows of the stretches before the one that begins at position, as
    // a scroll bar counts them: exact for those laid out, estimated for the
    // rest; and of the whole text, so counted.
    virtual qsizetype rowsBefore(qsizetype position) = 0;
    virtual qsizetype rowsInAll() = 0;
    // A position in the row so counted.
    virtual qsizetype positionAtRow(qsizetype row) = 0;
    // How many stretches lie before position, and in the whole text, as the
    // bytes fill them: what tells near from far without a layout.
    virtual qsizetype stretchesBefore(qsizetype position) const = 0;
    virtual qsizetype stretchesInAll() const = 0;
};
