#pragma once

#include "text/find/FindQuery.h"
#include "text/view/MatchMarks.h"

class TextModel;

// Every match of a query in the rows the viewer paints, looked for in the
// text as it is at that paint, so an edit never leaves a mark where no
// match is; the selected match is the current one.
class ShownMatchMarks final : public MatchMarks
{
public:
    explicit ShownMatchMarks(const TextModel &text) : text_(text) {}

    void setQuery(const FindQuery &query) { query_ = query; }

    std::vector<Range> marksIn(qsizetype from, qsizetype to) const override;

private:
    const TextModel &text_;
    FindQuery query_;
};
