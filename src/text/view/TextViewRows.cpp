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
    viewport()->update();
    barBehind_ = handling_ > 0;
    if (barBehind_)
        return;
    const RowScroll::Bar shown = scroll_.bar();
    QScrollBar *bar = verticalScrollBar();
    const QScopedValueRollback showing(showingScroll_, true);
    bar->setRange(0, shown.maximum);
    bar->setPageStep(shown.pageStep);
    bar->setSingleStep(1);
    bar->setValue(shown.value);
}

qreal TextView::topStretchY() const
{
    return scroll_.topY() - layouts_.rowY(scroll_.top());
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
// first or last row. A scrolled view shows its top row at its edge, an
// unscrolled one below the margin: going down from the text's top, the
// caret lands a row lower.
qsizetype TextView::positionPageAway(bool down)
{
    const qsizetype caret = model_.selection().caret;
    const auto heightInView = [this](ViewRow row) { return scroll_.yOf(row); };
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

TextView::RowSpan TextView::rowAround(qsizetype position) const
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
        return {position, position};
    return {layouts_.fromLayout(stretch, row.start), layouts_.fromLayout(stretch, row.start + row.length)};
}

qsizetype TextView::rowEdge(qsizetype position, bool end) const
{
    const RowSpan row = rowAround(position);
    if (!end)
        return row.start;
    // A row the line goes on after ends before the space it broke at; one
    // broken inside a word, or at a cut, ends where the next row starts.
    const qsizetype line = model_.lineOf(position);
    if (row.end == row.start || row.end >= model_.lineEnd(line))
        return row.end;
    return codepage::toUnicode(model_.bytes(row.end - 1, row.end)).front().isSpace() ? row.end - 1 : row.end;
}

qsizetype TextView::nextRowStart(qsizetype position) const
{
    const qsizetype rowEnd = rowAround(position).end;
    const qsizetype line = model_.lineOf(position);
    const qsizetype lineEnd = model_.lineEnd(line);
    return rowEnd >= lineEnd ? model_.nextPosition(lineEnd) : rowEnd;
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
    const qreal inStretch = std::max(point.y(), scroll_.topY()) - y;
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

QRect TextView::characterPlace(qsizetype position) const
{
    bool shown = false;
    return placeAt(position, layouts_.preeditBefore(position), shown).toAlignedRect();
}

QRectF TextView::rectAt(qsizetype position, int shift) const
{
    bool shown = false;
    const QRectF place = placeAt(position, shift, shown);
    return shown ? place : QRectF();
}

QRectF TextView::placeAt(qsizetype position, int shift, bool &shown) const
{
    shown = false;
    const qsizetype top = scroll_.top().stretch;
    const qreal height = viewport()->height();
    if (position < top)
        return estimatedPlace(position, top, topStretchY(), false);
    // the stretches from the top one to the view's bottom are where they show
    qreal y = topStretchY();
    qsizetype stretch = top;
    for (std::optional<qsizetype> next; (next = layouts_.nextStretch(stretch)) && *next <= position; stretch = *next) {
        y += layouts_.heightOf(stretch);
        if (y >= height)
            return estimatedPlace(position, *next, y, true);
    }
    const int at = int(position - stretch) + shift;
    // a line break, or a row's end, is as wide as a space
    const qreal space = fontMetrics().horizontalAdvance(QLatin1Char(' '));
    const qreal topRowY = scroll_.topY();
    return layouts_.with(stretch, [&](const QTextLayout &layout) -> QRectF {
        const QTextLine row = layout.lineForTextPosition(at);
        if (!row.isValid())
            return {};
        // a stretch can begin above the view and end below it
        shown = y + row.y() < height && y + row.y() >= topRowY - 0.5;
        const qreal x = row.cursorToX(at);
        const bool inRow = at < row.textStart() + row.textLength();
        const qreal next = inRow ? row.cursorToX(at + 1) : x + space;
        return {margin + x, y + row.y(), next - x, row.height()};
    });
}

// Nothing is laid out for it, so that a screen reader halving a long text
// by the boxes' tops changes no count it halves by.
QRectF TextView::estimatedPlace(qsizetype position, qsizetype anchor, qreal anchorY, bool below) const
{
    const qreal spacing = fontMetrics().lineSpacing();
    const qreal y = anchorY + (rowsUpTo(position) - qreal(layouts_.rowsBefore(anchor))) * spacing;
    return {margin, below ? std::max(y, anchorY) : std::min(y, anchorY - spacing),
            qreal(fontMetrics().horizontalAdvance(QLatin1Char(' '))), spacing};
}

qreal TextView::rowsUpTo(qsizetype position) const
{
    const qsizetype line = model_.lineOf(position);
    const qsizetype start = model_.lineStart(line);
    const qreal before = qreal(layouts_.rowsBefore(start));
    const qreal after = line + 1 < model_.lineCount() ? qreal(layouts_.rowsBefore(model_.lineStart(line + 1))) : qreal(layouts_.rowsInAll());
    // with its line break
    const qreal bytes = qreal(model_.lineLength(line) + 2);
    return std::max(qreal(layouts_.rowsBefore(position)), before + (after - before) * qreal(position - start) / bytes);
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
