#pragma once

#include "text/find/FindRunner.h"
#include "text/model/TextListener.h"
#include "text/model/TextSelection.h"
#include "viewer/ShownMatchMarks.h"

#include <QObject>
#include <QTimer>

#include <optional>

class FindBarView;
class TextModel;

// Finding in the shown base: the bar's query looked for off the window's
// thread, a match made the viewer's selection, and the count of the text as
// it now is. F3 goes on with the last query when the bar is closed.
class FindCommands final : public QObject, private TextListener
{
    Q_OBJECT

public:
    FindCommands(TextModel &memo1, FindBarView &bar);
    ~FindCommands() override;

    // The bar opened: typing searches on from where the selection stands now.
    void opened();
    void closed();
    bool isOpen() const { return open_; }

    // The query or a toggle changed: the first match at or after where the
    // search began.
    void queryEdited();
    void findNext();
    void findPrevious();

    // What the viewer marks while the bar is open.
    const MatchMarks &marks() const { return marks_; }
    const FindQuery &query() const { return query_; }
    bool isSearching() const { return runner_.isFinding() || runner_.isCounting() || recount_.isActive(); }
    bool isCounting() const { return runner_.isCounting(); }
    FindRunner &runner() { return runner_; }

    // Selects the first match of the query on line (from 0) at or after
    // column, in the text as it is now: where a row of a search in every base
    // found it. Bytes counted from the text's start may since have moved with
    // edits dropped; a line that holds no such match any more is said so in
    // the bar, and nothing is selected.
    void findOnLine(qsizetype line, qsizetype column);

signals:
    // The marks are others: the viewer paints them again.
    void marksChanged();

private:
    void textChanged(const TextChange &change) override;
    void selectionChanged() override {}

    struct Search
    {
        qsizetype from;
        FindRunner::Direction direction;
        // typing's search: no match brings the selection back to where it began
        bool fromOrigin;
    };
    void search(const Search &search);
    void found(const FoundMatch &found);
    void notFound();
    void counted(const FindCount &count);
    void countAgain();
    TextFinder finderOfNow() const;
    // the selected match's line, or the part of a long one around it
    QString selectedLine() const;

    TextModel &memo1_;
    FindBarView &bar_;
    FindRunner runner_;
    ShownMatchMarks marks_;
    FindQuery query_;
    bool open_ = false;
    // the selection when the bar opened, where typing searches from
    TextSelection origin_;
    // the search on its way, to run again on the new text after an edit
    std::optional<Search> searching_;
    // an edit makes the count stale: it is counted again once typing pauses
    QTimer recount_;
    // "Od początku" or "Od końca" of the match found last
    QString note_;
};
