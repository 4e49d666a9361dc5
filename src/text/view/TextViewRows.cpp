// Where the pane's text shows: its rows, the top one, and scrolling by them.
#include "text/view/TextView.h"

#include "text/rules/CodePage.h"
#include "text/model/TextModel.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

// Moved near an end not measured yet, the bar's range follows once the bar
// has done with its move.
void TextView::scrollContentsBy(int, int)
{
    if (!showingScroll_ && scroll_.barMoved(verticalScrollBar()->value()))
        QMetaObject::invokeMethod(this, &TextView::showScroll, Qt::QueuedConnection);
    viewport()->update();
}

void TextView::wheelEvent(QWheelEvent *event)
{
    scroll_.turnWheel(event->angleDelta().y(), QApplication::wheelScrollLines());
    showScroll();
    event->accept();
}

// The bar's arrows step by rows, as the wheel does, and its trough by pages
// as the page keys turn them.
void TextView::scrollBarAction(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderSingleStepSub:
        scroll_.scrollRows(action == QAbstractSlider::SliderSingleStepAdd ? 1 : -1);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        scroll_.pageDown();
        break;
    case QAbstractSlider::SliderPageStepSub:
        scroll_.pageUp();
        break;
    default:
        return;
    }
    showScroll();
    verticalScrollBar()->setSliderPosition(scroll_.bar().value);
}

void TextView::scrollRows(int rows)
{
    scroll_.scrollRows(rows);
    showScroll();
}

void TextView::setTop(ViewRow row)
{
    scroll_.setTop(row);
    showScroll();
}

void TextView::showScroll()
{
    const RowScroll::Bar shown = scroll_.bar();
    QScrollBar *bar = verticalScrollBar();
    const QScopedValueRollback showing(showingScroll_, true);
    bar->setRange(0, shown.maximum);
    bar->setPageStep(shown.pageStep);
    bar->setSingleStep(1);
    bar->setValue(shown.value);
    viewport()->update();
}

qreal TextView::topStretchY() const
{
    return margin - layouts_.rowY(scroll_.top());
}

qsizetype TextView::positionRowsAway(int rows)
{
    ViewRow row = caretRowKeepingX();
    for (; rows < 0 && scroll_.previous(row); ++rows) {
    }
    for (; rows > 0 && scroll_.next(row); --rows) {
    }
    return positionInRow(row);
}

// As a plain text edit turns a page: the view scrolls a page and the caret
// goes to the row as high in the view as it stood at the first of a run of
// page keys. Where the view cannot scroll, the caret goes to the text's
// first or last row. A plain text edit counts a row's height in a scrolled
// view from the margin's top, in an unscrolled one from the row's: going
// down from the text's top, the caret lands a row lower.
qsizetype TextView::positionPageAway(bool down)
{
    const qsizetype caret = model_.selection().caret;
    const auto heightInView = [this](ViewRow row) {
        return scroll_.yOf(row) - (scroll_.top() == ViewRow{} ? 0 : margin);
    };
    if (!pageKey_ || pageKey_->caret != caret) {
        ensureCaretVisible();
        pageKey_ = PageKey{caret, heightInView(layouts_.rowOf(caret))};
    }
    ViewRow row = caretRowKeepingX();
    const bool scrolled = down ? scroll_.pageDown() : scroll_.pageUp();
    showScroll();
    const auto goesOn = [&] {
        const qreal y = heightInView(row);
        return !scrolled || (down ? y < pageKey_->y : y > pageKey_->y);
    };
    while ((down ? scroll_.next(row) : scroll_.previous(row)) && goesOn()) {
    }
    return positionInRow(row);
}

ViewRow TextView::caretRowKeepingX()
{
    const qsizetype caret = model_.selection().caret;
    const ViewRow row = layouts_.rowOf(caret);
    if (wantedX_ < 0) {
        const int at = int(caret - row.stretch);
        wantedX_ = layouts_.with(row.stretch, [&](const QTextLayout &layout) { return layout.lineAt(row.row).cursorToX(at); });
    }
    return row;
}

qsizetype TextView::positionInRow(ViewRow row)
{
    return row.stretch
           + layouts_.with(row.stretch, [&](const QTextLayout &layout) { return layout.lineAt(row.row).xToCursor(wantedX_); });
}

qsizetype TextView::rowEdge(qsizetype position, bool end) const
{
    const qsizetype stretch = layouts_.stretchOf(position);
    // the row as shown, a composition in it
    const int at = int(position - stretch) + layouts_.preeditBefore(position);
    struct Row
    {
        int start = -1;
        int length = 0;
    };
    const Row row = layouts_.with(stretch, [at](const QTextLayout &layout) {
        const QTextLine line = layout.lineForTextPosition(at);
        return line.isValid() ? Row{line.textStart(), line.textLength()} : Row{};
    });
    if (row.start < 0)
        return position;
    const qsizetype rowStart = layouts_.fromLayout(stretch, row.start);
    if (!end)
        return rowStart;
    // A row the line goes on after ends before the space it broke at; one
    // broken inside a word, or at a cut, ends where the next row starts.
    const qsizetype rowEnd = layouts_.fromLayout(stretch, row.start + row.length);
    const qsizetype line = model_.lineOf(position);
    if (rowEnd == rowStart || rowEnd >= model_.lineEnd(line))
        return rowEnd;
    return codepage::toUnicode(model_.bytes(rowEnd - 1, rowEnd)).front().isSpace() ? rowEnd - 1 : rowEnd;
}

qsizetype TextView::positionAt(QPointF point, QTextLine::CursorPosition how)
{
    qreal y = topStretchY();
    qsizetype stretch = scroll_.top().stretch;
    for (std::optional<qsizetype> next; y < viewport()->height() && (next = layouts_.nextStretch(stretch)); stretch = *next) {
        const qreal height = layouts_.heightOf(stretch);
        if (point.y() < y + height)
            break;
        y += height;
    }
    const qreal inStretch = std::max(point.y(), margin) - y;
    const int rows = layouts_.rowCount(stretch);
    const int place = layouts_.with(stretch, [&](const QTextLayout &layout) {
        int rowNumber = 0;
        while (rowNumber + 1 < rows && inStretch >= layout.lineAt(rowNumber).rect().bottom())
            ++rowNumber;
        return layout.lineAt(rowNumber).xToCursor(point.x() - margin, how);
    });
    return layouts_.fromLayout(stretch, place);
}

QRect TextView::characterRect(qsizetype position) const
{
    return rectAt(position, layouts_.preeditBefore(position)).toAlignedRect();
}

QRectF TextView::rectAt(qsizetype position, int shift) const
{
    const qsizetype stretch = layouts_.stretchOf(position);
    qsizetype shown = scroll_.top().stretch;
    if (stretch < shown)
        return {};
    qreal y = topStretchY();
    while (shown < stretch) {
        y += layouts_.heightOf(shown);
        const std::optional<qsizetype> next = layouts_.nextStretch(shown);
        if (y >= viewport()->height() || !next)
            return {};
        shown = *next;
    }
    const int at = int(position - stretch) + shift;
    // a line break, or a row's end, is as wide as a space
    const qreal space = fontMetrics().horizontalAdvance(QLatin1Char(' '));
    const qreal height = viewport()->height();
    return layouts_.with(stretch, [&](const QTextLayout &layout) -> QRectF {
        const QTextLine row = layout.lineForTextPosition(at);
        // a stretch can begin above the view and end below it
        if (!row.isValid() || y + row.y() >= height || y + row.y() < margin - 0.5)
            return {};
        const qreal x = row.cursorToX(at);
        const bool inRow = at < row.textStart() + row.textLength();
        const qreal next = inRow ? row.cursorToX(at + 1) : x + space;
        return {margin + x, y + row.y(), next - x, row.height()};
    });
}

void TextView::ensureCaretVisible()
{
    scroll_.show(layouts_.rowOf(model_.selection().caret, preedit_.isEmpty() ? 0 : preeditCaret_));
    showScroll();
}

void TextView::updateScrollRange()
{
    scroll_.setView(viewport()->height(), margin, fontMetrics().lineSpacing());
    scroll_.updateRange();
    showScroll();
}

void TextView::scrollToShow(qsizetype position)
{
    if (characterRect(position).isEmpty())
        setTop(layouts_.rowOf(position));
}
