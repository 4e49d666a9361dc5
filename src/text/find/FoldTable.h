#pragma once

#include "text/find/FindOptions.h"

#include <QtGlobal>

#include <array>

// What each byte of the code page is taken as when a find compares text: two
// bytes match when their entries are equal. Built from the code page's own
// characters: the case folded, unless the case is to match, then the marks
// taken off the letter, unless they are to match.
class FoldTable
{
public:
    // One table for each way of the two toggles, built once.
    static const FoldTable &of(const FindOptions &options);

    uchar operator[](uchar byte) const { return folded_[byte]; }
    const std::array<uchar, 256> &entries() const { return folded_; }

private:
    FoldTable(bool matchCase, bool matchMarks);

    std::array<uchar, 256> folded_{};
};
