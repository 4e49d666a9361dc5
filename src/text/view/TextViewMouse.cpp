// The pane's mouse: clicks, drags that select or move text, and drops.
#include "text/view/TextView.h"

#include "text/model/TextModel.h"
#include "text/view/Entering.h"
#include "text/view/SnapshotMimeData.h"
#include "text/view/WordBounds.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QInputMethod>
#include <QMimeData>
#include <QMouseEvent>

void TextView::mousePressEvent(QMouseEvent *event)
{
    finishComposition();
    offerPendingSelection();
    wordsFrom_.reset();
    const qsizetype position = positionAt(event->position());
    const bool tripleClick = tripleClick_.isActive()
                             && (event->position() - tripleClickPoint_).manhattanLength() < QApplication::startDragDistance();
    if (event->button() == Qt::LeftButton && tripleClick) {
        // the whole line with its line break
        const qsizetype line = model_.lineOf(position);
        const qsizetype end = model_.lineEnd(line);
        model_.select({model_.lineStart(line), model_.nextPosition(end)});
        offerSelection();
    } else if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier)
               && position >= model_.selection().start() && position < model_.selection().end()) {
        dragFrom_ = event->position();
    } else if (event->button() == Qt::LeftButton) {
        moveCaret(position, event->modifiers() & Qt::ShiftModifier);
    } else if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        model_.select({position, position});
        control_.enterFromElsewhere(position, position, QApplication::clipboard()->text(QClipboard::Selection));
    }
    restartBlink();
}

void TextView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (dragFrom_) {
        if ((event->position() - *dragFrom_).manhattanLength() >= QApplication::startDragDistance())
            editOrBeep([this] { dragSelection(); return true; }, false);
        return;
    }
    dragPoint_ = event->position();
    extendSelection(positionAt(dragPoint_));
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
    wordsFrom_.reset();
    // a press in the selection that dragged nothing places the caret
    if (dragFrom_)
        moveCaret(positionAt(event->position()), false);
    dragFrom_.reset();
    offerSelection();
}

// Words run from the double-clicked one: back before it, the selection is
// anchored at its end.
void TextView::extendSelection(qsizetype position)
{
    if (!wordsFrom_) {
        moveCaret(position, true);
        return;
    }
    const WordSpan word = wordAt(model_, position);
    const WordSpan from = *wordsFrom_;
    if (position < from.start)
        model_.select({from.end, word.start});
    else
        model_.select({from.start, std::max(from.end, word.end)});
}

void TextView::dragSelection()
{
    dragFrom_.reset();
    const TextSelection dragged = model_.selection();
    auto *drag = new QDrag(this);
    drag->setMimeData(new SnapshotMimeData(model_.selectedSnapshot()));
    // a move into this pane is made by its drop; a move elsewhere takes the text out
    if (drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction) == Qt::MoveAction && drag->target() != viewport()
        && model_.selection() == dragged)
        model_.replaceSelection({});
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
    qsizetype position = positionAt(event->position());
    const TextSelection selection = model_.selection();
    const bool fromHere = event->source() == this;
    if (fromHere && position >= selection.start() && position <= selection.end())
        return;
    // the edit and the selection after it reach the view and the screen reader once
    const bool dropped = model_.inOneStep([&] {
        if (fromHere && event->dropAction() == Qt::MoveAction)
            return editOrBeep([&] { return model_.moveSelection(position); }, false);
        if (fromHere) {
            const auto copied = [&] {
                const bool done = model_.replace(position, position, model_.selectedText());
                beepUnless(done);
                return done;
            };
            if (!editOrBeep(copied, false))
                return false;
        } else if (!control_.enterFromElsewhere(position, position, event->mimeData()->text())) {
            return false;
        }
        // what entered stays selected, the caret after it
        model_.select({position, model_.selection().caret});
        return true;
    });
    if (!dropped)
        return;
    event->acceptProposedAction();
    setFocus();
}

void TextView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const WordSpan word = wordAt(model_, positionAt(event->position()));
    // the view stays, as a plain text edit's does, where a long word ends out of sight
    const ViewRow top = scroll_.top();
    model_.select({word.start, word.end});
    setTop(top);
    wordsFrom_ = word;
    offerSelection();
    tripleClick_.start(QApplication::doubleClickInterval(), this);
    tripleClickPoint_ = event->position();
}
