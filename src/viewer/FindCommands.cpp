#include "viewer/FindCommands.h"

#include "text/model/TextModel.h"
#include "viewer/FindBarView.h"
#include "viewer/ResultCount.h"

FindCommands::FindCommands(TextModel &memo1, FindBarView &bar)
    : memo1_(memo1), bar_(bar), marks_(memo1)
{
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
    emit marksChanged();
}

void FindCommands::queryEdited()
{
    query_ = FindQuery(bar_.query(), bar_.options());
    marks_.setQuery(query_);
    bar_.showNote({});
    if (query_.matchesNothing()) {
        runner_.cancel();
        searching_.reset();
        memo1_.select(origin_);
        bar_.showCount(bar_.query().isEmpty() ? QString() : QStringLiteral("Brak wyników"));
    } else {
        search({origin_.start(), FindRunner::Direction::Next, true});
    }
    emit marksChanged();
}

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

void FindCommands::findFrom(qsizetype from)
{
    if (query_.matchesNothing())
        return;
    origin_ = {from, from};
    search({from, FindRunner::Direction::Next, false});
}

TextFinder FindCommands::finderOfNow() const
{
    return TextFinder(memo1_.snapshot(), query_);
}

void FindCommands::search(const Search &search)
{
    searching_ = search;
    runner_.find(finderOfNow(), std::min(search.from, memo1_.size()), search.direction);
}

void FindCommands::found(const FoundMatch &found)
{
    const bool back = searching_ && searching_->direction == FindRunner::Direction::Previous;
    searching_.reset();
    memo1_.select({found.match.start, found.match.end});
    bar_.showNote(!found.wrapped ? QString() : back ? QStringLiteral("Od końca") : QStringLiteral("Od początku"));
    if (open_)
        runner_.count(finderOfNow(), found.match.start);
    emit marksChanged();
}

void FindCommands::notFound()
{
    const bool typing = searching_ && searching_->fromOrigin;
    searching_.reset();
    if (typing)
        memo1_.select(origin_);
    bar_.showCount(QStringLiteral("Brak wyników"));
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
    if (count.total == 0)
        bar_.showCount(QStringLiteral("Brak wyników"));
    else if (atMatch)
        bar_.showCount(QStringLiteral("%1 z %2").arg(count.before + 1).arg(count.total));
    else
        bar_.showCount(resultCount(count.total));
}

// A match looked for in the text before the edit would select the wrong
// bytes: the search starts again on the text as it is now.
void FindCommands::textChanged(const TextChange &)
{
    if (query_.matchesNothing())
        return;
    if (searching_)
        search(*searching_);
    if (open_)
        recount_.start();
}

void FindCommands::countAgain()
{
    if (open_ && !query_.matchesNothing())
        runner_.count(finderOfNow(), memo1_.selection().start());
}
