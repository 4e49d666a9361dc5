#pragma once

#include <QtGlobal>

#include <vector>

// What a pane marks beside its text, such as the matches of a search: the
// pane asks for the ranges of the stretch it paints and knows no more.
class MatchMarks
{
public:
    struct Range
    {
        qsizetype start = 0;
        qsizetype end = 0;
        // the one the user is at, marked more strongly than the rest
        bool current = false;
    };

    virtual ~MatchMarks() = default;

    // The marked ranges that overlap [from, to), in order.
    virtual std::vector<Range> marksIn(qsizetype from, qsizetype to) const = 0;
};
