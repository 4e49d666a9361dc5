// The pane's mouse: clicks, drags that select or move text, and drops, as
// its control decides them.
#include "text/view/TextView.h"

#include "text/model/TextModel.h"
#include "text/view/Entering.h"
#include "text/view/SnapshotMimeData.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

void TextView::mousePressEvent(QMouseEvent *event)
{
    // This comes before positionAt(): ending a composition can put text into the model, and a
    // position taken earlier could then point at another character.
    finishComposition();
    // A selection made by keys may still be waiting for its pause; it is offered before this press
    // can replace it.
    offerPendingSelection();
    // Qt reports a third click as a plain press, so it is told by the timer the double click
    // started and by its distance from there. With a drag distance of 10, a press 4 across and 5
    // down counts as the third click, one 5 across and 5 down does not.
    const bool tripleClick = event->button() == Qt::LeftButton && tripleClick_.isActive()
                             && (event->position() - tripleClickPoint_).manhattanLength() < QApplication::startDragDistance();
    const TextControl::Outcome outcome = decide([&] {
        return control_.press(positionAt(event->position()), event->button(), event->modifiers(), tripleClick ? 3 : 1);
    });
    if (outcome.done == TextControl::Outcome::Done::Holds)
        dragFrom_ = event->position();
    if (tripleClick)
        offerSelection();
    restartBlink();
}

void TextView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // While a press inside the selection is held, moves select nothing; short of the drag distance
    // they are dropped, so a shaky click still places the caret on release.
    if (dragFrom_) {
        if ((event->position() - *dragFrom_).manhattanLength() >= QApplication::startDragDistance())
            editOrBeep([this] { dragSelection(); return true; }, false);
        return;
    }
    dragPoint_ = event->position();
    extendSelection(positionAt(dragPoint_));
    // A mouse held still sends no moves, so a timer of 50 ms takes over beyond the edges.
    if (dragPoint_.y() < 0 || dragPoint_.y() >= viewport()->height())
        autoScroll_.start(50, this);
    else
        autoScroll_.stop();
}

void TextView::mouseReleaseEvent(QMouseEvent *event)
{
    autoScroll_.stop();
    if (event->button() != Qt::LeftButton)
        return;
    // a press in the selection that dragged nothing places the caret
    const bool placesCaret = dragFrom_.has_value();
    decide([&] { return control_.release(placesCaret ? positionAt(event->position()) : 0, placesCaret); });
    dragFrom_.reset();
    offerSelection();
}

void TextView::extendSelection(qsizetype position)
{
    decide([&] { return control_.extendSelection(position); });
}

void TextView::dragSelection()
{
    // Cleared before exec(), which takes over the mouse until the drop, so no later move starts a
    // second drag from the same press.
    dragFrom_.reset();
    // Copied now, since the drop can change the model's selection before draggedOut() needs the
    // range.
    const TextSelection dragged = model_.selection();
    auto *drag = new QDrag(this);
    drag->setMimeData(new SnapshotMimeData(model_.selectedSnapshot()));
    // a move into this pane is made by its drop; a move elsewhere takes the text out
    if (drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction) == Qt::MoveAction && drag->target() != viewport())
        control_.draggedOut(dragged);
}

void TextView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void TextView::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void TextView::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasText())
        return;
    const TextControl::Outcome outcome = decide([&] {
        // dragSelection() names this pane as the drag's source, which is how a drop of its own
        // text is told from one from elsewhere.
        return control_.drop(positionAt(event->position()), *event->mimeData(), event->source() == this,
                             event->dropAction() == Qt::MoveAction);
    });
    if (outcome.done == TextControl::Outcome::Done::Nothing)
        return;
    event->acceptProposedAction();
    setFocus();
}

void TextView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Qt sends this event in place of the second press, so the click count of 2 is given here.
    decide([&] { return control_.press(positionAt(event->position()), Qt::LeftButton, event->modifiers(), 2); });
    offerSelection();
    tripleClick_.start(QApplication::doubleClickInterval(), this);
    tripleClickPoint_ = event->position();
}
