// Where the pane's text shows: its rows, the top one, and scrolling by them.
#include "text/view/TextView.h"

#include "text/model/TextModel.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

// Moved near an end not measured yet, the bar's range follows once the bar
// has done with its move.
void TextView::scrollContentsBy(int, int)
{
    // The bar also calls this when showScroll() sets it; those moves are passed over, or the
    // scroll would be set again from its own bar.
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
    // Other actions, such as dragging the slider, reach the scroll through scrollContentsBy().
    default:
        return;
    }
    showScroll();
    // Qt takes the slider position as the bar's value once the action has been handled, so it is
    // set last; otherwise Qt's own step would replace the row chosen here.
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
    // Within an event only the flag is set, and the bar catches up as the event ends. The repaint
    // above is asked for either way, as Qt merges such requests.
    barBehind_ = handling_ > 0;
    if (barBehind_)
        return;
    const RowScroll::Bar shown = scroll_.bar();
    QScrollBar *bar = verticalScrollBar();
    const QScopedValueRollback showing(showingScroll_, true);
    // The range goes before the value, which the bar clamps to it: going from a maximum of 100 to
    // 300, a value of 250 set first would stop at 100.
    bar->setRange(0, shown.maximum);
    bar->setPageStep(shown.pageStep);
    bar->setSingleStep(1);
    bar->setValue(shown.value);
}

qreal TextView::topStretchY() const
{
    // Negative when the stretch begins above the view: with the top row at 4 and 40 into its
    // stretch, the stretch starts at -36.
    return scroll_.topY() - layouts_.rowY(scroll_.top());
}

qsizetype TextView::rowEdge(qsizetype position, bool end) const
{
    return control_.rowEdge(position, end);
}

qsizetype TextView::nextRowStart(qsizetype position) const
{
    return control_.nextRowStart(position);
}

qsizetype TextView::positionAt(QPointF point, QTextLine::CursorPosition how)
{
    qreal y = topStretchY();
    qsizetype stretch = scroll_.top().stretch;
    // Walks down from the top stretch and goes no further than the last one, or the first that
    // begins at or below the bottom edge, so a drag far below the pane lays out little.
    for (std::optional<qsizetype> next; y < viewport()->height() && (next = layouts_.nextStretch(stretch)); stretch = *next) {
        const qreal height = layouts_.heightOf(stretch);
        if (point.y() < y + height)
            break;
        y += height;
    }
    // A point above the top row counts as on it, so rows scrolled out are not picked. With the
    // stretch at -36 and the top row at 4, a point at -20 gives 40, the third of rows 20 high.
    const qreal inStretch = std::max(point.y(), scroll_.topY()) - y;
    const int rows = layouts_.rowCount(stretch);
    const int place = layouts_.with(stretch, [&](const QTextLayout &layout) {
        int rowNumber = 0;
        // The last row is taken without a test, so a point below it still finds a position.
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
    // Stretches above the top one are not walked, only estimated back from its first row.
    if (position < top)
        return estimatedPlace(position, top, topStretchY(), false);
    // the stretches from the top one to the view's bottom are where they show
    qreal y = topStretchY();
    qsizetype stretch = top;
    // Ends at the last stretch that begins at or before position. If the next one already starts
    // at or below the bottom edge, its y is known exactly and the estimate goes on from there.
    for (std::optional<qsizetype> next; (next = layouts_.nextStretch(stretch)) && *next <= position; stretch = *next) {
        y += layouts_.heightOf(stretch);
        if (y >= height)
            return estimatedPlace(position, *next, y, true);
    }
    const int at = int(position - stretch) + shift;
    // a line break, or a row's end, is as wide as a space
    const qreal space = fontMetrics().horizontalAdvance(QLatin1Char(' '));
    // The test below allows half a pixel, so that rounding does not hide the top row itself: with
    // this at 4, a row at 3.6 shows and one at -16 does not.
    const qreal topRowY = scroll_.topY();
    return layouts_.with(stretch, [&](const QTextLayout &layout) -> QRectF {
        const QTextLine row = layout.lineForTextPosition(at);
        if (!row.isValid())
            return {};
        // a stretch can begin above the view and end below it
        shown = y + row.y() < height && y + row.y() >= topRowY - 0.5;
        const qreal x = row.cursorToX(at);
        // At a row's end the next position belongs to another row or to none, so its x cannot give
        // the width.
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
    // With 40 rows before an anchor at 200, 45.5 before position and a spacing of 16, this gives
    // 200 + 5.5 * 16 = 288.
    const qreal y = anchorY + (rowsUpTo(position) - qreal(layouts_.rowsBefore(anchor))) * spacing;
    // The estimate is held to its side of the anchor: below, no higher than the anchor's y; above,
    // at least one row over it.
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
    // A line of 98 bytes starting at 1000, with 10 rows before it and 14 after, puts position 1050
    // at 10 + 4 * 50 / 100 = 12. The 2 added to the length keeps the divisor above zero for an
    // empty line. The count before position's stretch is a floor, so the share never falls behind
    // it.
    return std::max(qreal(layouts_.rowsBefore(position)), before + (after - before) * qreal(position - start) / bytes);
}

void TextView::ensureCaretVisible()
{
    control_.showCaret();
    showScroll();
}

void TextView::updateScrollRange()
{
    scroll_.setView(viewport()->height(), margin, fontMetrics().lineSpacing());
    scroll_.updateRange();
    showScroll();
}

QRect TextView::characterBox(qsizetype position) const
{
    const QRect place = characterPlace(position);
    if (place.isEmpty())
        return {};
    return {viewport()->mapToGlobal(place.topLeft()), place.size()};
}

std::optional<qsizetype> TextView::characterAt(QPoint point)
{
    const QPoint inView = viewport()->mapFromGlobal(point);
    // positionAt() would give the nearest character even for a point outside the view, so such
    // points are turned away first.
    if (!viewport()->rect().contains(inView))
        return std::nullopt;
    return positionAt(inView, QTextLine::CursorOnCharacter);
}

void TextView::scrollToShow(qsizetype position)
{
    // An empty box means the row is out of view; one that shows already is left where it stands.
    if (characterRect(position).isEmpty())
        setTop(layouts_.rowOf(position));
}
