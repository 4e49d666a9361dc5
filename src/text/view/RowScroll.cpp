#include "text/view/RowScroll.h"

#include <QWheelEvent>

#include <algorithm>

void RowScroll::setView(qreal height, qreal margin, qreal rowSpacing)
{
    height_ = height;
    margin_ = margin;
    rowSpacing_ = std::max<qreal>(1, rowSpacing);
}

int RowScroll::rowsPerPage() const
{
    return std::max(1, int(height_ / rowSpacing_));
}

void RowScroll::setTop(ViewRow row)
{
    knowEndNear(row.stretch);
    top_ = existing(std::min(row, endTop_));
}

void RowScroll::scrollRows(int rows)
{
    knowEndNear(top().stretch + std::max(rows, 0));
    ViewRow row = top();
    for (; rows > 0 && row < endTop_ && next(row); --rows) {
    }
    for (; rows < 0 && previous(row); ++rows) {
    }
    setTop(row);
}

bool RowScroll::pageDown()
{
    ViewRow row = top();
    qreal bottom = margin_;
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
    while (previous(row)) {
        height += rows_.rowHeight(row);
        if (height > height_ - margin_)
            break;
        first = row;
    }
    if (first == top())
        return false;
    setTop(first);
    return true;
}

qreal RowScroll::yOf(ViewRow row) const
{
    ViewRow walked = top();
    qreal y = margin_;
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
    if (row != shown)
        next(row);
    setTop(row);
}

RowScroll::Bar RowScroll::bar() const
{
    return {int(rowOnBar(endTop_)), int(endKnown_ ? pageRows_ : rowsPerPage()), int(rowOnBar(std::min(top(), endTop_)))};
}

qsizetype RowScroll::rowOnBar(ViewRow row) const
{
    return rows_.rowsBefore(row.stretch) + row.row;
}

bool RowScroll::barMoved(int value)
{
    if (value == bar().value)
        return false;
    const qsizetype stretch = rows_.stretchAtRow(value);
    const bool grows = !endKnown_ && stretch + 2 * rowsPerPage() >= endTop_.stretch;
    if (grows) {
        measureEnd();
        rangeKnown();
    }
    const ViewRow row = existing({stretch, int(value - rows_.rowsBefore(stretch))});
    top_ = value >= rowOnBar(endTop_) ? endTop_ : std::min(row, endTop_);
    return grows;
}

void RowScroll::updateRange()
{
    const qsizetype count = rows_.stretchCount();
    const qsizetype page = rowsPerPage();
    if (count <= 3 * page || top().stretch + 3 * page >= count) {
        measureEnd();
    } else {
        endTop_ = {count - page, 0};
        endKnown_ = false;
    }
    rangeKnown();
}

void RowScroll::edited(qsizetype stretch, bool smallInLastLine)
{
    const qsizetype count = rows_.stretchCount();
    if (!(smallInLastLine && stretch < count - pageAtEnd_ - 1 && count == measuredCount_))
        updateRange();
}

void RowScroll::knowEndNear(qsizetype stretch)
{
    if (!endKnown_ && stretch + 2 * rowsPerPage() >= endTop_.stretch) {
        measureEnd();
        rangeKnown();
    }
}

// The last rows that fit the view with the margins above and below them, as
// a plain text edit shows its last row.
void RowScroll::measureEnd()
{
    const qreal room = height_ - 2 * margin_ - 1;
    qreal height = 0;
    ViewRow row = lastRow();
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

void RowScroll::rangeKnown()
{
    const qsizetype count = rows_.stretchCount();
    pageAtEnd_ = std::max<qsizetype>(1, count - endTop_.stretch - (endTop_.row > 0 ? 1 : 0));
    measuredCount_ = count;
    top_ = std::min(top(), endTop_);
}

ViewRow RowScroll::existing(ViewRow row) const
{
    row.stretch = std::clamp<qsizetype>(row.stretch, 0, rows_.stretchCount() - 1);
    row.row = std::clamp(row.row, 0, rows_.rowCount(row.stretch) - 1);
    return row;
}

bool RowScroll::next(ViewRow &row) const
{
    if (row.row + 1 < rows_.rowCount(row.stretch)) {
        ++row.row;
        return true;
    }
    if (row.stretch + 1 >= rows_.stretchCount())
        return false;
    row = {row.stretch + 1, 0};
    return true;
}

bool RowScroll::previous(ViewRow &row) const
{
    if (row.row > 0) {
        --row.row;
        return true;
    }
    if (row.stretch == 0)
        return false;
    row.stretch -= 1;
    row.row = rows_.rowCount(row.stretch) - 1;
    return true;
}

ViewRow RowScroll::lastRow() const
{
    const qsizetype stretch = rows_.stretchCount() - 1;
    return {stretch, rows_.rowCount(stretch) - 1};
}
