#pragma once

#include <QtGlobal>

#include <compare>

// A row a view shows: a stretch, named by its first position, and a row of
// its layout. Rows compare in the order they show.
struct ViewRow
{
    qsizetype stretch = 0;
    int row = 0;

    friend auto operator<=>(const ViewRow &, const ViewRow &) = default;
};
