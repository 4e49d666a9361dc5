#pragma once

#include <QtGlobal>

#include <compare>

// A row a view shows: a stretch and a row of its layout.
struct ViewRow
{
    qsizetype stretch = 0;
    int row = 0;

    friend auto operator<=>(const ViewRow &, const ViewRow &) = default;
};
