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
};
