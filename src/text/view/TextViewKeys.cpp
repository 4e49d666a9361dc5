// The pane's keys: moving the caret, selecting and editing.
#include "text/view/TextView.h"

#include "text/model/TextModel.h"
#include "text/rules/EntryRule.h"
#include "text/view/Entering.h"
#include "text/view/WordBounds.h"

#include <QKeyEvent>

namespace {

QKeyCombination combinationOf(const QKeyEvent *event)
{
    return QKeyCombination(event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier), Qt::Key(event->key()));
}

// Besides the desktop's own keys, as the edit control the pane stands for
// has them whatever the desktop: Alt+Backspace undoes, Shift+Alt+Backspace
// redoes, and so does Ctrl+Shift+Z, as in Qt's editors.
bool isUndoKey(const QKeyEvent *event)
{
    return event->matches(QKeySequence::Undo) || combinationOf(event) == (Qt::AltModifier | Qt::Key_Backspace);
}

bool isRedoKey(const QKeyEvent *event)
{
    const QKeyCombination pressed = combinationOf(event);
    return event->matches(QKeySequence::Redo) || pressed == (Qt::ShiftModifier | Qt::AltModifier | Qt::Key_Backspace)
        || pressed == (Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z);
}

} // namespace

void TextView::keyPressEvent(QKeyEvent *event)
{
    if (scrollByKey(event)) {
        event->accept();
        return;
    }
    const bool moved = moveByKey(event);
    if (!moved)
        offerPendingSelection();
    if (!moved && !editOrBeep([&] { return editByKey(event); }, true)) {
        event->ignore();
        return;
    }
    if (moved)
        offerSelectionAtPause();
    event->accept();
    ensureCaretVisible();
    restartBlink();
}

bool TextView::isOwnKey(const QKeyEvent *event)
{
    if (isUndoKey(event) || isRedoKey(event))
        return true;
    static constexpr QKeySequence::StandardKey editKeys[] = {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                                             QKeySequence::SelectAll, QKeySequence::DeleteEndOfLine};
    for (const QKeySequence::StandardKey standard : editKeys) {
        if (event->matches(standard))
            return true;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    // with Ctrl, as in a plain text edit, for others to take (a tab bar's)
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return !(modifiers & Qt::ControlModifier);
    default:
        return !(modifiers & ~Qt::ShiftModifier) && !event->text().isEmpty() && QChar::isPrint(event->text().toUcs4().front());
    }
}

// Ctrl with Up or Down scrolls the view by a row and leaves the caret where
// it is, in sight or not, as editors do; a plain text edit does nothing.
bool TextView::scrollByKey(const QKeyEvent *event)
{
    const bool upOrDown = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (!upOrDown || !(event->modifiers() & Qt::ControlModifier) || event->modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    scrollRows(event->key() == Qt::Key_Up ? -1 : 1);
    return true;
}

bool TextView::moveByKey(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        model_.select({0, model_.size()});
        return true;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const TextSelection selection = model_.selection();
    const qsizetype caret = selection.caret;
    const bool collapse = !shift && !selection.isEmpty();
    switch (event->key()) {
    case Qt::Key_Left:
        moveCaret(control ? previousWordStart(model_, caret) : collapse ? selection.start() : model_.previousPosition(caret), shift);
        break;
    case Qt::Key_Right:
        moveCaret(control ? nextWordStart(model_, caret) : collapse ? selection.end() : model_.nextPosition(caret), shift);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        if (control)
            return false;
        const bool up = event->key() == Qt::Key_Up || event->key() == Qt::Key_PageUp;
        const bool page = event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
        const qsizetype position = page ? positionPageAway(!up) : positionRowsAway(up ? -1 : 1);
        const qreal x = wantedX_;
        const std::optional<PageKey> pageKey = pageKey_;
        moveCaret(position, shift);
        wantedX_ = x;
        if (page)
            pageKey_ = PageKey{position, pageKey->y};
        return true;
    }
    case Qt::Key_Home:
        moveCaret(control ? 0 : rowEdge(caret, false), shift);
        break;
    case Qt::Key_End:
        moveCaret(control ? model_.size() : rowEdge(caret, true), shift);
        break;
    default:
        return false;
    }
    return true;
}

bool TextView::editByKey(const QKeyEvent *event)
{
    if (isUndoKey(event)) {
        model_.undo();
    } else if (isRedoKey(event)) {
        model_.redo();
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::Cut)) {
        copy();
        model_.replaceSelection({}, EditKind::Other);
    } else if (event->matches(QKeySequence::Paste)) {
        paste();
    } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        // to the line's end, or the line break when the caret stands there
        const qsizetype caret = model_.selection().caret;
        const qsizetype line = model_.lineOf(caret);
        const qsizetype end = model_.lineEnd(line);
        model_.replace(caret, caret == end ? model_.nextPosition(caret) : end, {}, EditKind::Other);
    } else if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        const bool back = event->key() == Qt::Key_Backspace;
        const bool control = event->modifiers() & Qt::ControlModifier;
        const TextSelection selection = model_.selection();
        const qsizetype caret = selection.caret;
        qsizetype from = selection.start();
        qsizetype to = selection.end();
        if (selection.isEmpty() && back)
            from = control ? previousWordStart(model_, caret) : model_.previousPosition(caret);
        else if (selection.isEmpty())
            to = control ? nextWordStart(model_, caret) : model_.nextPosition(caret);
        // as a plain text edit undoes them: characters one by one in one
        // step, a selection, a word or a line break in a step of its own
        const bool character = selection.isEmpty() && !control && to - from == 1;
        model_.replace(from, to, {}, character ? EditKind::Deleting : EditKind::Other);
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // a line break typed is a step of its own, as in a plain text edit
        beepUnless(model_.replaceSelection("\r\n", EditKind::Other));
    } else {
        const QString text = event->text();
        if (text.isEmpty() || !QChar::isPrint(text.toUcs4().front()) || event->modifiers() & Qt::ControlModifier)
            return false;
        beepUnless(model_.replaceSelection(enteredBytes(text), EditKind::Typing));
    }
    wantedX_ = -1;
    return true;
}

void TextView::moveCaret(qsizetype position, bool keepAnchor)
{
    model_.select({keepAnchor ? model_.selection().anchor : position, position});
    wantedX_ = -1;
    ensureCaretVisible();
}
