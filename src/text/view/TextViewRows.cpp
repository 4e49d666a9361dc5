// Where the pane's text shows: its rows, the top one, and scrolling by them.
#include "text/view/TextView.h"

#include "text/rules/CodePage.h"
#include "text/model/TextModel.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

// The bar names a stretch: moved to another, the view shows it from its
// first row, or at the end's stretch the last page. Moved near an end not
// measured yet, the range follows once the bar has done with its move.
void TextView::scrollContentsBy(int, int)
{
    const qsizetype value = verticalScrollBar()->value();
    if (!endKnown_ && value + 2 * rowsPerPage() >= endTop_.stretch) {
        measureEnd();
        QMetaObject::invokeMethod(this, &TextView::applyScrollRange, Qt::QueuedConnection);
    }
    if (value != top_.stretch)
        top_ = {value, value == endTop_.stretch ? endTop_.row : 0};
    viewport()->update();
}

void TextView::wheelEvent(QWheelEvent *event)
{
    wheelTurn_ += event->angleDelta().y();
    const int notches = wheelTurn_ / QWheelEvent::DefaultDeltasPerStep;
    wheelTurn_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    scrollRows(-notches * QApplication::wheelScrollLines());
    event->accept();
}

// The bar's arrows and its trough step by rows, as the wheel does.
void TextView::scrollBarAction(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderSingleStepSub:
    case QAbstractSlider::SliderPageStepAdd:
    case QAbstractSlider::SliderPageStepSub: {
        const bool page = action == QAbstractSlider::SliderPageStepAdd || action == QAbstractSlider::SliderPageStepSub;
        const bool down = action == QAbstractSlider::SliderSingleStepAdd || action == QAbstractSlider::SliderPageStepAdd;
        const int rows = page ? std::max(1, rowsPerPage() - 1) : 1;
        scrollRows(down ? rows : -rows);
        verticalScrollBar()->setSliderPosition(int(top_.stretch));
        break;
    }
    default:
        break;
    }
}

void TextView::scrollRows(int rows)
{
    knowEndNear(shownTop().stretch + std::max(rows, 0));
    ViewRow row = layouts_.existing(top_);
    for (; rows > 0 && row < endTop_ && layouts_.next(row); --rows) {
    }
    for (; rows < 0 && layouts_.previous(row); ++rows) {
    }
    setTop(row);
}

void TextView::setTop(ViewRow row)
{
    knowEndNear(row.stretch);
    top_ = layouts_.existing(std::min(row, endTop_));
    verticalScrollBar()->setValue(int(top_.stretch));
    viewport()->update();
}

ViewRow TextView::shownTop() const
{
    return layouts_.existing(top_);
}

qreal TextView::topStretchY() const
{
    return margin - layouts_.lineOf(shownTop()).y();
}

qsizetype TextView::positionRowsAway(int rows)
{
    const qsizetype caret = model_.selection().caret;
    ViewRow row = layouts_.rowOf(caret);
    if (wantedX_ < 0)
        wantedX_ = layouts_.lineOf(row).cursorToX(int(caret - layouts_.startOf(row.stretch)));
    for (; rows < 0 && layouts_.previous(row); ++rows) {
    }
    for (; rows > 0 && layouts_.next(row); --rows) {
    }
    return layouts_.startOf(row.stretch) + layouts_.lineOf(row).xToCursor(wantedX_);
}

qsizetype TextView::rowEdge(qsizetype position, bool end) const
{
    const qsizetype stretch = layouts_.stretchOf(position);
    // the row as shown, a composition in it
    const int at = int(position - layouts_.startOf(stretch)) + layouts_.preeditBefore(position);
    const QTextLine row = layouts_.of(stretch).lineForTextPosition(at);
    if (!row.isValid())
        return position;
    const qsizetype rowStart = layouts_.fromLayout(stretch, row.textStart());
    if (!end)
        return rowStart;
    // A row the line goes on after ends before the space it broke at; one
    // broken inside a word, or at a cut, ends where the next row starts.
    const qsizetype rowEnd = layouts_.fromLayout(stretch, row.textStart() + row.textLength());
    const qsizetype line = model_.lineOf(position);
    if (rowEnd == rowStart || rowEnd >= model_.lineStart(line) + model_.lineLength(line))
        return rowEnd;
    return codepage::toUnicode(model_.bytes(rowEnd - 1, rowEnd)).front().isSpace() ? rowEnd - 1 : rowEnd;
}

qsizetype TextView::positionAt(QPointF point, QTextLine::CursorPosition how)
{
    qreal y = topStretchY();
    qsizetype stretch = shownTop().stretch;
    for (; stretch + 1 < model_.stretchCount() && y < viewport()->height(); ++stretch) {
        const qreal height = layouts_.heightOf(stretch);
        if (point.y() < y + height)
            break;
        y += height;
    }
    QTextLayout &layout = layouts_.of(stretch);
    const qreal inStretch = std::max(point.y(), margin) - y;
    int rowNumber = 0;
    while (rowNumber + 1 < layout.lineCount() && inStretch >= layout.lineAt(rowNumber).rect().bottom())
        ++rowNumber;
    return layouts_.fromLayout(stretch, layout.lineAt(rowNumber).xToCursor(point.x() - margin, how));
}

QRect TextView::characterRect(qsizetype position) const
{
    return rectAt(position, layouts_.preeditBefore(position)).toAlignedRect();
}

QRectF TextView::rectAt(qsizetype position, int shift) const
{
    const qsizetype stretch = layouts_.stretchOf(position);
    const qsizetype top = shownTop().stretch;
    if (stretch < top)
        return {};
    qreal y = topStretchY();
    for (qsizetype shown = top; shown < stretch; ++shown) {
        y += layouts_.heightOf(shown);
        if (y >= viewport()->height())
            return {};
    }
    const int at = int(position - layouts_.startOf(stretch)) + shift;
    const QTextLine row = layouts_.of(stretch).lineForTextPosition(at);
    // a stretch can begin above the view and end below it
    if (!row.isValid() || y + row.y() >= viewport()->height() || y + row.y() < margin - 0.5)
        return {};
    const qreal x = row.cursorToX(at);
    // a line break, or a row's end, is as wide as a space
    const bool inRow = at < row.textStart() + row.textLength();
    const qreal next = inRow ? row.cursorToX(at + 1) : x + fontMetrics().horizontalAdvance(QLatin1Char(' '));
    return {margin + x, y + row.y(), next - x, row.height()};
}

int TextView::rowsPerPage() const
{
    return std::max(1, int(viewport()->height() / fontMetrics().lineSpacing()));
}

// Scrolls by rows until the caret's is in view, counting only the rows
// between the caret and the edge it went past.
void TextView::ensureCaretVisible()
{
    const ViewRow caret = layouts_.rowOf(model_.selection().caret, preedit_.isEmpty() ? 0 : preeditCaret_);
    const ViewRow top = shownTop();
    if (caret < top) {
        setTop(caret);
        return;
    }
    const qreal room = viewport()->height() - 2 * margin;
    qreal height = 0;
    ViewRow row = caret;
    for (;;) {
        height += layouts_.lineOf(row).height();
        if (height > room)
            break;
        if (row == top || !layouts_.previous(row))
            return;
    }
    if (row != caret)
        layouts_.next(row);
    setTop(row);
}

// The view scrolls as far as shows the text's end at the bottom: the bar's
// range ends at the stretch of that top row, and as many whole stretches as
// fit below it make a page. Laying out a last page costs as much as showing
// the first, so a text of many pages is measured at its end only once the
// view comes near it; until then each stretch there counts one row.
void TextView::updateScrollRange()
{
    const qsizetype count = model_.stretchCount();
    const qsizetype page = rowsPerPage();
    if (count <= 3 * page || shownTop().stretch + 3 * page >= count) {
        measureEnd();
    } else {
        endTop_ = {count - page, 0};
        endKnown_ = false;
    }
    applyScrollRange();
}

void TextView::knowEndNear(qsizetype stretch)
{
    if (!endKnown_ && stretch + 2 * rowsPerPage() >= endTop_.stretch) {
        measureEnd();
        applyScrollRange();
    }
}

void TextView::measureEnd()
{
    const qreal room = viewport()->height() - margin - 1;
    qreal height = 0;
    ViewRow row = layouts_.lastRow();
    endTop_ = row;
    while (true) {
        height += layouts_.lineOf(row).height();
        if (height > room)
            break;
        endTop_ = row;
        if (!layouts_.previous(row))
            break;
    }
    endKnown_ = true;
}

void TextView::applyScrollRange()
{
    const qsizetype count = model_.stretchCount();
    pageAtEnd_ = std::max<qsizetype>(1, count - endTop_.stretch - (endTop_.row > 0 ? 1 : 0));
    measuredCount_ = count;
    QScrollBar *bar = verticalScrollBar();
    // a range that ends before the top puts the top at the end
    bar->setRange(0, int(endTop_.stretch));
    top_ = std::min(shownTop(), endTop_);
    bar->setPageStep(int(pageAtEnd_));
    bar->setSingleStep(1);
    bar->setValue(int(top_.stretch));
}

void TextView::scrollToShow(qsizetype position)
{
    if (characterRect(position).isEmpty())
        setTop(layouts_.rowOf(position));
}
