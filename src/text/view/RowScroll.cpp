/*
 * Keeps a scroll position as a row, a stretch and a row within it, and moves it by walking
 * neighbouring rows and summing their heights. Scrolling, paging and the bar all settle on a top
 * row that is limited by the end row once that is measured. The end is measured lazily, so each
 * move first checks whether it comes near the end, and only then limits the row. Text edits shift
 * both stored rows before they are matched to the layout again.
 */
#include "text/view/RowScroll.h"

#include <QWheelEvent>

#include <algorithm>
#include <limits>

void RowScroll::setView(qreal height, qreal margin, qreal rowSpacing)
{
    height_ = height;
    margin_ = margin;
    // At least one, so that rowsPerPage() never divides by zero.
    rowSpacing_ = std::max<qreal>(1, rowSpacing);
}

int RowScroll::rowsPerPage() const
{
    return std::max(1, int(height_ / rowSpacing_));
}

void RowScroll::setTop(ViewRow row)
{
    // Comes before the limit, since clamped() lets a row pass unchanged while the end is unknown.
    knowEndNear(row);
    top_ = existing(clamped(row));
}

ViewRow RowScroll::clamped(ViewRow row) const
{
    return endKnown_ ? std::min(row, endTop_) : row;
}

void RowScroll::scrollRows(int rows)
{
    // Looks ahead by the rows to go, so that the loop below can stop at endTop_ instead of running
    // past it.
    knowEndNear(top(), std::max(rows, 0));
    ViewRow row = top();
    for (; rows > 0 && (!endKnown_ || row < endTop_) && next(row); --rows) {
    }
    for (; rows < 0 && previous(row); ++rows) {
    }
    setTop(row);
}

bool RowScroll::pageDown()
{
    ViewRow row = top();
    qreal bottom = topY();
    for (;;) {
        bottom += rows_.rowHeight(row);
        if (bottom > height_)
            break;
        if (!next(row))
            return false;
    }
    setTop(row);
    return true;
}

bool RowScroll::pageUp()
{
    ViewRow row = top();
    ViewRow first = row;
    qreal height = 0;
    // With a height of 100 and rows of 30, three rows back fit (90) and the fourth (120) ends the
    // walk.
    while (previous(row)) {
        height += rows_.rowHeight(row);
        if (height > height_)
            break;
        first = row;
    }
    if (first == top())
        return false;
    setTop(first);
    return true;
}

qreal RowScroll::topY() const
{
    return top() == ViewRow{} ? margin_ : rows_.topGap(top());
}

qreal RowScroll::yOf(ViewRow row) const
{
    ViewRow walked = top();
    qreal y = topY();
    while (walked < row) {
        y += rows_.rowHeight(walked);
        if (!next(walked))
            break;
    }
    while (row < walked && previous(walked))
        y -= rows_.rowHeight(walked);
    return y;
}

void RowScroll::turnWheel(int angle, int rowsPerStep)
{
    wheelTurn_ += angle;
    // Division drops the remainder, which stays with its sign for the next turn: 100 then 50 makes
    // one step of 120 and leaves 30.
    const int steps = wheelTurn_ / QWheelEvent::DefaultDeltasPerStep;
    wheelTurn_ -= steps * QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0)
        scrollRows(-steps * rowsPerStep);
}

void RowScroll::show(ViewRow row)
{
    const ViewRow top = this->top();
    if (row < top) {
        setTop(row);
        return;
    }
    const qreal room = height_;
    qreal height = 0;
    const ViewRow shown = row;
    for (;;) {
        height += rows_.rowHeight(row);
        if (height > room)
            break;
        if (row == top || !previous(row))
            return;
    }
    // The walk stopped one row too high, so step back down; a row too tall by itself goes on top
    // as it is.
    if (row != shown)
        next(row);
    setTop(row);
}

RowScroll::Bar RowScroll::bar() const
{
    const qsizetype maximum = endKnown_ ? rowOnBar(endTop_) : estimatedMaximum_;
    const qsizetype value = std::min(rowOnBar(clamped(top())), maximum);
    return {int(maximum), int(endKnown_ ? pageRows_ : rowsPerPage()), int(value)};
}

qsizetype RowScroll::rowOnBar(ViewRow row) const
{
    return rows_.rowsBefore(row.stretch) + row.row;
}

bool RowScroll::barMoved(int value)
{
    if (value == bar().value)
        return false;
    const qsizetype stretch = rows_.stretchOf(rows_.positionAtRow(value));
    // How far value lies into its stretch: value 57 with 50 rows before gives row 7, which
    // existing() then limits to the rows there.
    const qsizetype into = std::clamp<qsizetype>(value - rows_.rowsBefore(stretch), 0, std::numeric_limits<int>::max());
    const ViewRow row = existing({stretch, int(into)});
    const bool known = endKnown_;
    knowEndNear(row);
    top_ = endKnown_ && value >= rowOnBar(endTop_) ? endTop_ : existing(clamped(row));
    return endKnown_ != known;
}

void RowScroll::updateRange()
{
    endKnown_ = false;
    knowEndNear(top());
    if (!endKnown_)
        estimatedMaximum_ = std::max<qsizetype>(0, rows_.rowsInAll() - rowsPerPage());
    top_ = existing(clamped(top()));
}

void RowScroll::edited(const TextChange &change, bool smallInLastLine)
{
    const auto moved = [&change](qsizetype position) {
        // With 4 bytes removed at 10 and 1 inserted, position 20 becomes 17, and 12, inside the
        // removed text, becomes 10.
        if (position > change.position && position >= change.position + change.removed)
            return position + change.inserted - change.removed;
        return std::min(position, change.position);
    };
    top_.stretch = moved(top_.stretch);
    endTop_.stretch = moved(endTop_.stretch);
    if (smallInLastLine && endKnown_) {
        const std::optional<qsizetype> after = rows_.nextStretch(rows_.stretchOf(change.position));
        if (after && *after < endTop_.stretch) {
            endTop_ = existing(endTop_);
            top_ = existing(clamped(top()));
            return;
        }
    }
    updateRange();
}

void RowScroll::knowEndNear(ViewRow row, int ahead)
{
    if (!endKnown_ && isNearEnd(row.stretch, ahead))
        measureEnd();
}

// Near by the stretches a text's bytes fill, which asks for no layout.
bool RowScroll::isNearEnd(qsizetype stretch, int ahead) const
{
    const qsizetype count = rows_.stretchesInAll();
    const qsizetype page = rowsPerPage();
    // Every stretch has at least one row, so counting rows as stretches can only measure early.
    // With 1000 stretches and 20 rows a page, the end is near from 940 on.
    return count <= 3 * page || rows_.stretchesBefore(stretch) + ahead + 3 * page >= count;
}

// The last rows that fit the view with the margins above and below them, as
// a plain text edit shows its last row.
void RowScroll::measureEnd()
{
    const qreal room = height_ - 2 * margin_ - 1;
    qreal height = 0;
    ViewRow row = lastRow();
    // Set before the loop, so that a last row taller than the room still gives a valid end and a
    // page of one row.
    endTop_ = row;
    pageRows_ = 1;
    for (int rows = 1;; ++rows) {
        height += rows_.rowHeight(row);
        if (height > room)
            break;
        endTop_ = row;
        pageRows_ = rows;
        if (!previous(row))
            break;
    }
    endKnown_ = true;
}

ViewRow RowScroll::existing(ViewRow row) const
{
    row.stretch = rows_.stretchOf(row.stretch);
    // A stretch has at least one row, so the upper bound is never below zero.
    row.row = std::clamp(row.row, 0, rows_.rowCount(row.stretch) - 1);
    return row;
}

bool RowScroll::next(ViewRow &row) const
{
    if (row.row + 1 < rows_.rowCount(row.stretch)) {
        ++row.row;
        return true;
    }
    const std::optional<qsizetype> after = rows_.nextStretch(row.stretch);
    if (!after)
        return false;
    row = {*after, 0};
    return true;
}

bool RowScroll::previous(ViewRow &row) const
{
    if (row.row > 0) {
        --row.row;
        return true;
    }
    const std::optional<qsizetype> before = rows_.previousStretch(row.stretch);
    if (!before)
        return false;
    row = {*before, rows_.rowCount(*before) - 1};
    return true;
}

ViewRow RowScroll::lastRow() const
{
    const qsizetype stretch = rows_.lastStretch();
    return {stretch, rows_.rowCount(stretch) - 1};
}
