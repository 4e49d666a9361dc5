/*
 * Drives a find in one text model: each request hands runner_ a finder over a snapshot of the
 * text, and the answer comes back through found(), notFound() or counted(). A found match becomes
 * the selection and, with the bar open, starts a count that fills in its place among the matches.
 * searching_ holds the request on its way so that textChanged() can start it again. origin_ holds
 * the selection that typing searches from and returns to when nothing matches.
 */
#include "viewer/FindCommands.h"

#include "folder/BaseFindings.h"
#include "text/model/TextModel.h"
#include "text/rules/CodePage.h"
#include "viewer/FindBarView.h"
#include "viewer/ResultCount.h"

#include <algorithm>

namespace {

const QString noMatches = QStringLiteral("Brak wyników");

} // namespace

FindCommands::FindCommands(TextModel &memo1, FindBarView &bar)
    : memo1_(memo1), bar_(bar), marks_(memo1)
{
    // The model keeps a pointer to this object until the destructor takes it back, so the model
    // must outlive it.
    memo1_.addListener(this);
    recount_.setSingleShot(true);
    recount_.setInterval(150);
    connect(&recount_, &QTimer::timeout, this, &FindCommands::countAgain);
    connect(&runner_, &FindRunner::found, this, &FindCommands::found);
    connect(&runner_, &FindRunner::notFound, this, &FindCommands::notFound);
    connect(&runner_, &FindRunner::counted, this, &FindCommands::counted);
}

FindCommands::~FindCommands()
{
    memo1_.removeListener(this);
}

void FindCommands::opened()
{
    open_ = true;
    // Set before queryEdited(), which searches from it at once if the bar still holds a query.
    origin_ = memo1_.selection();
    queryEdited();
}

void FindCommands::closed()
{
    open_ = false;
    runner_.cancel();
    recount_.stop();
    searching_.reset();
    bar_.showNote({});
    bar_.tell({});
    emit marksChanged();
}

void FindCommands::queryEdited()
{
    // a count of the query before could land after this one's "not found"
    runner_.cancelCount();
    query_ = FindQuery(bar_.query(), bar_.options());
    marks_.setQuery(query_);
    bar_.showNote({});
    if (query_.matchesNothing()) {
        runner_.cancel();
        searching_.reset();
        memo1_.select(origin_);
        const QString count = bar_.query().isEmpty() ? QString() : noMatches;
        bar_.showCount(count);
        bar_.tell(count);
    } else {
        // Each change of the query starts from origin_, not from the last match, so a longer query
        // can still match at the same place.
        search({origin_.start(), FindRunner::Direction::Next, true});
    }
    emit marksChanged();
}

// Starts at the end of the selection, so the match now selected is passed over; findPrevious()
// starts at its beginning for the same reason.
void FindCommands::findNext()
{
    if (!query_.matchesNothing())
        search({memo1_.selection().end(), FindRunner::Direction::Next, false});
}

void FindCommands::findPrevious()
{
    if (!query_.matchesNothing())
        search({memo1_.selection().start(), FindRunner::Direction::Previous, false});
}

// One line is searched here, not on the runner: it was just loaded on this
// thread, which took longer.
void FindCommands::findOnLine(qsizetype line, qsizetype column)
{
    if (query_.matchesNothing())
        return;
    runner_.cancel();
    searching_.reset();
    if (line >= 0 && line < memo1_.lineCount()) {
        const qsizetype start = memo1_.lineStart(line);
        const TextFinder finder(memo1_.snapshot(start, memo1_.lineEnd(line)), query_);
        // The finder sees only the line, so its offsets count from the line's start: a match at 5
        // to 8 in a line starting at 100 selects 105 to 108.
        if (const std::optional<FindMatch> match = finder.firstIn(column, finder.size())) {
            // Typing in the bar afterwards searches on from this match, not from where the bar was
            // opened.
            origin_ = {start + match->start, start + match->start};
            found({{start + match->start, start + match->end}, false});
            return;
        }
        memo1_.select({start, start});
    }
    const QString gone = QStringLiteral("Nie ma już tego wyniku");
    bar_.showNote(gone);
    bar_.tell(gone);
    emit marksChanged();
}

TextFinder FindCommands::finderOfNow() const
{
    return TextFinder(memo1_.snapshot(), query_);
}

void FindCommands::search(const Search &search)
{
    searching_ = search;
    // A search run again after an edit may start past the new end: from 500 in a text now 300 long
    // becomes 300.
    runner_.find(finderOfNow(), std::min(search.from, memo1_.size()), search.direction);
}

void FindCommands::found(const FoundMatch &found)
{
    // Read before the reset below, as the direction decides which note a wrapped search shows.
    const bool back = searching_ && searching_->direction == FindRunner::Direction::Previous;
    searching_.reset();
    memo1_.select({found.match.start, found.match.end});
    note_ = !found.wrapped ? QString() : back ? QStringLiteral("Od końca") : QStringLiteral("Od początku");
    bar_.showNote(note_);
    // With the bar open, counted() tells the line together with its place; with it closed nothing
    // is counted, so the line is told now.
    if (open_)
        runner_.count(finderOfNow(), found.match.start);
    else
        bar_.tell(selectedLine());
    emit marksChanged();
}

void FindCommands::notFound()
{
    // Only typing's search puts the selection back; after findNext() or findPrevious() it stays
    // where it was.
    const bool typing = searching_ && searching_->fromOrigin;
    searching_.reset();
    if (typing)
        memo1_.select(origin_);
    bar_.showCount(noMatches);
    bar_.tell(noMatches);
    emit marksChanged();
}

// The place among the matches is told only while a match is selected: after
// an edit the selection may be none.
void FindCommands::counted(const FindCount &count)
{
    const TextSelection selected = memo1_.selection();
    bool atMatch = false;
    for (const MatchMarks::Range &mark : marks_.marksIn(selected.start(), selected.end()))
        atMatch = atMatch || mark.current;
    if (count.total == 0) {
        bar_.showCount(noMatches);
        bar_.tell(noMatches);
    } else if (atMatch) {
        // count.before is the number of matches ahead of this one: 2 before and 17 in all show "3
        // z 17".
        const QString place = QStringLiteral("%1 z %2").arg(count.before + 1).arg(count.total);
        bar_.showCount(place);
        // told once the place is known, with the line, so a screen reader says them together
        const QString told = selectedLine() + u'\n' + place;
        bar_.tell(note_.isEmpty() ? told : note_ + u'\n' + told);
    } else {
        bar_.showCount(resultCount(count.total));
    }
}

QString FindCommands::selectedLine() const
{
    const TextSelection selected = memo1_.selection();
    const qsizetype line = memo1_.lineOf(selected.start());
    const qsizetype lineStart = memo1_.lineStart(line);
    // Both ends are held within the line, so a match near its start or end gives a shorter
    // excerpt.
    const qsizetype from = std::max(lineStart, selected.start() - excerptBefore);
    const qsizetype to = std::min(memo1_.lineEnd(line), selected.end() + excerptAfter);
    return codepage::toUnicode(memo1_.bytes(from, to));
}

// A match looked for in the text before the edit would select the wrong
// bytes: the search starts again on the text as it is now.
void FindCommands::textChanged(const TextChange &)
{
    if (query_.matchesNothing())
        return;
    if (searching_)
        search(*searching_);
    if (open_) {
        // A running count is of the old text. Starting the timer again puts the recount off until
        // 150 ms pass without an edit.
        runner_.cancelCount();
        recount_.start();
    }
}

void FindCommands::countAgain()
{
    if (open_ && !query_.matchesNothing())
        runner_.count(finderOfNow(), memo1_.selection().start());
}
