#pragma once

#include "text/model/TextSelection.h"

// A selection as the commands see it: from its start to its end, whichever
// way the user made it.
struct SelectedRange
{
    qsizetype start = 0;
    qsizetype end = 0;

    friend bool operator==(const SelectedRange &, const SelectedRange &) = default;
};

inline SelectedRange selectedRange(const TextSelection &selection)
{
    return {selection.start(), selection.end()};
}
