#pragma once

#include "text/view/ViewRow.h"

// The rows a view scrolls over, in stretches of one or more rows each:
// what a scroll asks of the layouts, and a test of the scroll gives it.
class RowHeights
{
public:
    virtual ~RowHeights() = default;

    // never below one, as an empty text shows one stretch
    virtual qsizetype stretchCount() const = 0;
    // never below one
    virtual int rowCount(qsizetype stretch) = 0;
    virtual qreal rowHeight(ViewRow row) = 0;
    // The rows of the stretches before stretch, as a scroll bar counts
    // them: exact for those laid out, estimated for the rest.
    virtual qsizetype rowsBefore(qsizetype stretch) = 0;
    // The stretch that the row so counted lies in.
    virtual qsizetype stretchAtRow(qsizetype row) = 0;
};
