#pragma once

#include <QtGlobal>

#include <algorithm>

// A selection as the user makes it, in bytes of the text: from where it
// was anchored to the caret, which may stand before the anchor. Anchor and
// caret at one place select nothing.
struct TextSelection
{
    qsizetype anchor = 0;
    qsizetype caret = 0;

    qsizetype start() const { return std::min(anchor, caret); }
    qsizetype end() const { return std::max(anchor, caret); }
    bool isEmpty() const { return anchor == caret; }

    friend bool operator==(const TextSelection &, const TextSelection &) = default;
};
