#include "viewer/ShownMatchMarks.h"

#include "text/find/TextFinder.h"
#include "text/model/TextModel.h"

#include <algorithm>

std::vector<MatchMarks::Range> ShownMatchMarks::marksIn(qsizetype from, qsizetype to) const
{
    if (query_.matchesNothing())
        return {};
    // room for a match that overlaps the stretch, and for the letters that
    // tell whether it is a whole word
    const qsizetype room = query_.length() + 2;
    const qsizetype start = std::max<qsizetype>(0, from - room);
    const qsizetype end = std::min(text_.size(), to + room);
    const TextFinder finder(text_.snapshot(start, end), query_);
    const TextSelection selected = text_.selection();
    std::vector<Range> marks;
    for (const FindMatch &match : finder.matchesIn(from - start, to - start)) {
        const Range mark{match.start + start, match.end + start, false};
        marks.push_back({mark.start, mark.end, mark.start == selected.start() && mark.end == selected.end()});
    }
    return marks;
}
