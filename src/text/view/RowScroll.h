#pragma once

#include "text/model/TextListener.h"
#include "text/view/RowHeights.h"

// Where a view of wrapped rows stands, with no widget: the row on top, the
// top that shows the text's end at the bottom, the rows of a page and what
// the vertical bar shows. The view and the bar go by rows, in stretches of
// one or more rows.
//
// The last page costs as much to lay out as the first, so the end of a
// text of many pages is measured only once the view comes near it; until
// then the bar's range is the rows of the text as estimated, less a page.
class RowScroll
{
public:
    explicit RowScroll(RowHeights &rows) : rows_(rows) {}

    // The view's height, the room it leaves above and below the text, and
    // the spacing of the font's rows. Call updateRange() after it.
    void setView(qreal height, qreal margin, qreal rowSpacing);
    int rowsPerPage() const;

    // The row on top, as it is now: rows go with edits.
    ViewRow top() const { return existing(top_); }
    // As near to row as the view can have on top.
    void setTop(ViewRow row);
    // Rows on (positive) or back, no farther than the text's ends.
    void scrollRows(int rows);
    // Where the top row shows, as in a plain text edit: below the margin
    // at the text's first row, at the view's top edge, or just below it,
    // once scrolled.
    qreal topY() const;
    // A page on, as a plain text edit turns it: the first row not wholly in
    // view comes to the top. False, scrolling nothing, when the text's last
    // row is wholly in view already.
    bool pageDown();
    // A page back, so that the top row comes just below the view. False at the text's first row.
    bool pageUp();
    // The top of row in the view, from the view's top edge: it may lie outside.
    qreal yOf(ViewRow row) const;
    // A wheel's turn in eighths of a degree; its whole steps scroll this many rows each.
    void turnWheel(int angle, int rowsPerStep);
    // Scrolls by rows until row is in view, counting only the rows between
    // it and the edge it went past. As in a plain text edit, a row brought
    // up to the bottom may reach into the margin there.
    void show(ViewRow row);

    // What the bar shows: the rows above the top one, counted as a plain
    // text edit counts them, exact where laid out and estimated elsewhere;
    // its page is the rows of the last page.
    struct Bar
    {
        int maximum = 0;
        int pageStep = 1;
        int value = 0;
    };
    Bar bar() const;
    // The user moved the bar to value: the view shows that row on top, or
    // at the bar's end the last page. Returns whether the bar's range has
    // changed, as it does near an end not measured yet.
    bool barMoved(int value);

    // After a change of the text or the view, the text's end anew.
    void updateRange();
    // After an edit: the rows on top and at the end move with the text. A
    // small edit in a long last line, a stretch or more before its last
    // page, moves that page's text by a few bytes: the end keeps its
    // measure, instead of being laid out again at every key.
    void edited(const TextChange &change, bool smallInLastLine);

    // The row as it is now, or the nearest that is.
    ViewRow existing(ViewRow row) const;
    // One row on or back across stretches; false, leaving row, at the text's ends.
    bool next(ViewRow &row) const;
    bool previous(ViewRow &row) const;
    ViewRow lastRow() const;

private:
    // Measures the end once the view, ahead rows on from row, comes near it.
    void knowEndNear(ViewRow row, int ahead = 0);
    bool isNearEnd(qsizetype stretch, int ahead) const;
    void measureEnd();
    qsizetype rowOnBar(ViewRow row) const;
    ViewRow clamped(ViewRow row) const;

    RowHeights &rows_;
    qreal height_ = 0;
    qreal margin_ = 0;
    qreal rowSpacing_ = 1;
    ViewRow top_;
    // the top row that shows the text's end at the bottom, the most the
    // view scrolls; an estimate until the end has been laid out
    ViewRow endTop_;
    bool endKnown_ = true;
    // the bar's range while the end is not measured
    qsizetype estimatedMaximum_ = 0;
    // the rows of the last page
    qsizetype pageRows_ = 1;
    // a wheel's turn not yet a whole step
    int wheelTurn_ = 0;
};
