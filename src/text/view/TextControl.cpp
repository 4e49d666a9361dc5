#include "text/view/TextControl.h"

#include "text/model/TextModel.h"
#include "text/rules/CodePage.h"
#include "text/rules/EntryRule.h"
#include "text/rules/FileErrors.h"
#include "text/view/Entering.h"
#include "text/view/LineLayouts.h"
#include "text/view/LineSurrounding.h"
#include "text/view/RowScroll.h"
#include "text/view/SnapshotMimeData.h"
#include "text/view/WordBounds.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace {

QKeyCombination combinationOf(const QKeyEvent &event)
{
    return QKeyCombination(event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier), Qt::Key(event.key()));
}

// Besides the desktop's own keys, as the edit control the pane stands for
// has them whatever the desktop: Alt+Backspace undoes, Shift+Alt+Backspace
// redoes, and so does Ctrl+Shift+Z, as in Qt's editors.
bool isUndoKey(const QKeyEvent &event)
{
    return event.matches(QKeySequence::Undo) || combinationOf(event) == (Qt::AltModifier | Qt::Key_Backspace);
}

bool isRedoKey(const QKeyEvent &event)
{
    const QKeyCombination pressed = combinationOf(event);
    return event.matches(QKeySequence::Redo) || pressed == (Qt::ShiftModifier | Qt::AltModifier | Qt::Key_Backspace)
        || pressed == (Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z);
}

} // namespace

TextControl::TextControl(TextModel &model, LineLayouts &layouts, RowScroll &scroll)
    : model_(model)
    , layouts_(layouts)
    , scroll_(scroll)
{
}

bool TextControl::isOwnKey(const QKeyEvent &event)
{
    if (isUndoKey(event) || isRedoKey(event))
        return true;
    static constexpr QKeySequence::StandardKey editKeys[] = {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                                             QKeySequence::SelectAll, QKeySequence::DeleteEndOfLine};
    for (const QKeySequence::StandardKey standard : editKeys) {
        if (event.matches(standard))
            return true;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event.key()) {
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
        return !(modifiers & ~Qt::ShiftModifier) && !event.text().isEmpty() && QChar::isPrint(event.text().toUcs4().front());
    }
}

TextControl::Outcome TextControl::key(const QKeyEvent &event, const std::function<void()> &beforeEdit)
{
    if (scrollByKey(event))
        return {Outcome::Done::Scrolled, false};
    if (moveByKey(event))
        return {Outcome::Done::Moved, true};
    if (beforeEdit)
        beforeEdit();
    if (!editOrBeep([&] { return editByKey(event); }, true))
        return {};
    return {Outcome::Done::Edited, true};
}

// Ctrl with Up or Down scrolls the view by a row and leaves the caret where
// it is, in sight or not, as editors do; a plain text edit does nothing.
bool TextControl::scrollByKey(const QKeyEvent &event)
{
    const bool upOrDown = event.key() == Qt::Key_Up || event.key() == Qt::Key_Down;
    if (!upOrDown || !(event.modifiers() & Qt::ControlModifier) || event.modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    scroll_.scrollRows(event.key() == Qt::Key_Up ? -1 : 1);
    return true;
}

bool TextControl::moveByKey(const QKeyEvent &event)
{
    if (event.matches(QKeySequence::SelectAll)) {
        model_.select({0, model_.size()});
        return true;
    }
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    const bool control = event.modifiers() & Qt::ControlModifier;
    const TextSelection selection = model_.selection();
    const qsizetype caret = selection.caret;
    const bool collapse = !shift && !selection.isEmpty();
    switch (event.key()) {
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
        const bool up = event.key() == Qt::Key_Up || event.key() == Qt::Key_PageUp;
        const bool page = event.key() == Qt::Key_PageUp || event.key() == Qt::Key_PageDown;
        const qsizetype position = page ? positionPageAway(!up) : positionRowsAway(up ? -1 : 1);
        const qreal x = wantedX_;
        moveCaret(position, shift);
        wantedX_ = x;
        if (page)
            pageKey_->caret = position;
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

bool TextControl::editByKey(const QKeyEvent &event)
{
    if (isUndoKey(event)) {
        model_.undo();
    } else if (isRedoKey(event)) {
        model_.redo();
    } else if (event.matches(QKeySequence::Copy)) {
        copy();
    } else if (event.matches(QKeySequence::Cut)) {
        cut();
    } else if (event.matches(QKeySequence::Paste)) {
        paste();
    } else if (event.matches(QKeySequence::DeleteEndOfLine)) {
        // to the line's end, or the line break when the caret stands there
        const qsizetype caret = model_.selection().caret;
        const qsizetype line = model_.lineOf(caret);
        const qsizetype end = model_.lineEnd(line);
        model_.replace(caret, caret == end ? model_.nextPosition(caret) : end, {}, EditKind::Other);
    } else if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete) {
        const bool back = event.key() == Qt::Key_Backspace;
        const bool control = event.modifiers() & Qt::ControlModifier;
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
    } else if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        // a line break typed is a step of its own, as in a plain text edit
        beepUnless(model_.replaceSelection("\r\n", EditKind::Other));
    } else {
        const QString text = event.text();
        if (text.isEmpty() || !QChar::isPrint(text.toUcs4().front()) || event.modifiers() & Qt::ControlModifier)
            return false;
        beepUnless(model_.replaceSelection(enteredBytes(text), EditKind::Typing));
    }
    wantedX_ = -1;
    return true;
}

void TextControl::moveCaret(qsizetype position, bool keepAnchor)
{
    model_.select({keepAnchor ? model_.selection().anchor : position, position});
    wantedX_ = -1;
}

void TextControl::showCaret()
{
    scroll_.show(layouts_.rowOf(model_.selection().caret, composingCaret_));
}

qsizetype TextControl::positionRowsAway(int rows)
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
qsizetype TextControl::positionPageAway(bool down)
{
    const qsizetype caret = model_.selection().caret;
    const auto heightInView = [this](ViewRow row) { return scroll_.yOf(row); };
    if (!pageKey_ || pageKey_->caret != caret) {
        showCaret();
        pageKey_ = PageKey{caret, heightInView(layouts_.rowOf(caret))};
    }
    ViewRow row = caretRowKeepingX();
    const bool scrolled = down ? scroll_.pageDown() : scroll_.pageUp();
    const auto goesOn = [&] {
        const qreal y = heightInView(row);
        return !scrolled || (down ? y < pageKey_->y : y > pageKey_->y);
    };
    while ((down ? scroll_.next(row) : scroll_.previous(row)) && goesOn()) {
    }
    return positionInRow(row);
}

ViewRow TextControl::caretRowKeepingX()
{
    const qsizetype caret = model_.selection().caret;
    const ViewRow row = layouts_.rowOf(caret);
    if (wantedX_ < 0) {
        const int at = int(caret - row.stretch);
        wantedX_ = layouts_.with(row.stretch, [&](const QTextLayout &layout) { return layout.lineAt(row.row).cursorToX(at); });
    }
    return row;
}

qsizetype TextControl::positionInRow(ViewRow row)
{
    return row.stretch
           + layouts_.with(row.stretch, [&](const QTextLayout &layout) { return layout.lineAt(row.row).xToCursor(wantedX_); });
}

TextControl::RowSpan TextControl::rowAround(qsizetype position) const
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

qsizetype TextControl::rowEdge(qsizetype position, bool end) const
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

qsizetype TextControl::nextRowStart(qsizetype position) const
{
    const qsizetype rowEnd = rowAround(position).end;
    const qsizetype line = model_.lineOf(position);
    const qsizetype lineEnd = model_.lineEnd(line);
    return rowEnd >= lineEnd ? model_.nextPosition(lineEnd) : rowEnd;
}

void TextControl::enter(qsizetype from, qsizetype to, const QString &text, EditKind kind)
{
    beepUnless(editOrBeep([&] { return model_.replace(from, to, enteredBytes(text), kind); }, true));
}

bool TextControl::enterFromElsewhere(qsizetype from, qsizetype to, const QString &text)
{
    try {
        const bool entered = model_.replace(from, to, enteredBytes(text));
        beepUnless(entered);
        return entered;
    } catch (const std::bad_alloc &) {
        if (failureReport_)
            failureReport_(EInvalidOperation());
        else
            beepUnless(false);
        return false;
    }
}

void TextControl::copy() const
{
    if (!model_.selection().isEmpty())
        QGuiApplication::clipboard()->setMimeData(new SnapshotMimeData(model_.selectedSnapshot()));
}

void TextControl::cut()
{
    copy();
    model_.replaceSelection({});
}

bool TextControl::offers(MenuEdit edit) const
{
    switch (edit) {
    case MenuEdit::Undo:
        return model_.canUndo();
    case MenuEdit::Redo:
        return model_.canRedo();
    case MenuEdit::Cut:
    case MenuEdit::Copy:
    case MenuEdit::Delete:
        return !model_.selection().isEmpty();
    case MenuEdit::Paste: {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasText();
    }
    case MenuEdit::SelectAll:
        return !model_.isEmpty();
    }
    return false;
}

TextControl::Outcome TextControl::menuEdit(MenuEdit edit)
{
    editOrBeep(
        [&] {
            switch (edit) {
            case MenuEdit::Undo:
                model_.undo();
                break;
            case MenuEdit::Redo:
                model_.redo();
                break;
            case MenuEdit::Cut:
                cut();
                break;
            case MenuEdit::Copy:
                copy();
                break;
            case MenuEdit::Paste:
                paste();
                break;
            case MenuEdit::Delete:
                model_.replaceSelection({});
                break;
            case MenuEdit::SelectAll:
                model_.select({0, model_.size()});
                break;
            }
            return true;
        },
        false);
    return {Outcome::Done::Edited, true};
}

void TextControl::paste()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (data && data->hasText())
        enterFromElsewhere(model_.selection().start(), model_.selection().end(), data->text());
}

TextControl::Outcome TextControl::press(qsizetype position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int clicks)
{
    wordsFrom_.reset();
    const bool shift = modifiers & Qt::ShiftModifier;
    const TextSelection selection = model_.selection();
    if (button == Qt::LeftButton && clicks == 2) {
        const WordSpan word = wordAt(model_, position);
        // the view stays, as a plain text edit's does, where a long word ends out of sight
        const ViewRow top = scroll_.top();
        model_.select({word.start, word.end});
        scroll_.setTop(top);
        wordsFrom_ = word;
        return {Outcome::Done::Moved, false};
    }
    if (button == Qt::LeftButton && clicks >= 3) {
        // the whole line with its line break
        const qsizetype line = model_.lineOf(position);
        const qsizetype end = model_.lineEnd(line);
        model_.select({model_.lineStart(line), model_.nextPosition(end)});
        return {Outcome::Done::Moved, true};
    }
    if (button == Qt::LeftButton && !shift && position >= selection.start() && position < selection.end())
        return {Outcome::Done::Holds, false};
    if (button == Qt::LeftButton) {
        moveCaret(position, shift);
        return {Outcome::Done::Moved, true};
    }
    if (button == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        model_.select({position, position});
        enterFromElsewhere(position, position, QGuiApplication::clipboard()->text(QClipboard::Selection));
        return {Outcome::Done::Edited, true};
    }
    return {};
}

// Words run from the double-clicked one: back before it, the selection is
// anchored at its end.
TextControl::Outcome TextControl::extendSelection(qsizetype position)
{
    if (!wordsFrom_) {
        moveCaret(position, true);
    } else {
        const WordSpan word = wordAt(model_, position);
        const WordSpan from = *wordsFrom_;
        if (position < from.start)
            model_.select({from.end, word.start});
        else
            model_.select({from.start, std::max(from.end, word.end)});
    }
    return {Outcome::Done::Moved, true};
}

TextControl::Outcome TextControl::release(qsizetype position, bool placesCaret)
{
    wordsFrom_.reset();
    if (!placesCaret)
        return {};
    moveCaret(position, false);
    return {Outcome::Done::Moved, true};
}

void TextControl::draggedOut(TextSelection dragged)
{
    if (model_.selection() == dragged)
        model_.replaceSelection({});
}

TextControl::Outcome TextControl::drop(qsizetype position, const QMimeData &data, bool fromHere, bool move)
{
    const TextSelection selection = model_.selection();
    if (fromHere && position >= selection.start() && position <= selection.end())
        return {};
    // the edit and the selection after it reach the view and the screen reader once
    const bool dropped = model_.inOneStep([&] {
        if (fromHere && move)
            return editOrBeep([&] { return model_.moveSelection(position); }, false);
        if (fromHere) {
            const auto copied = [&] {
                const bool done = model_.replace(position, position, model_.selectedText());
                beepUnless(done);
                return done;
            };
            if (!editOrBeep(copied, false))
                return false;
        } else if (!enterFromElsewhere(position, position, data.text())) {
            return false;
        }
        // what entered stays selected, the caret after it
        model_.select({position, model_.selection().caret});
        return true;
    });
    if (!dropped)
        return {};
    return {Outcome::Done::Edited, true};
}

TextControl::Outcome TextControl::inputMethod(const QInputMethodEvent &event, bool input)
{
    if (!input && event.attributes().isEmpty())
        return {};
    const TextSelection selection = model_.selection();
    const bool replacing = !event.commitString().isEmpty() || event.replacementLength() > 0;
    // what the event changes reaches the view, the screen reader and the history once
    model_.inOneStep([&] {
        if (input && replacing && event.replacementStart() == 0 && event.replacementLength() == 0) {
            enter(selection.start(), selection.end(), event.commitString(), EditKind::Typing);
        } else if (input && replacing && replacementTouchesSelection(event)) {
            // the selection and the span around it go in one edit, to undo in one step
            const qsizetype start = model_.characterOf(selection.start());
            const qsizetype end = model_.characterOf(selection.end());
            const qsizetype from = std::max<qsizetype>(0, start + event.replacementStart());
            const qsizetype to = std::min(model_.characterCount(), from + event.replacementLength() + (end - start));
            enter(model_.positionOfCharacter(from), model_.positionOfCharacter(to), event.commitString(), EditKind::Typing);
        } else if (input) {
            editOrBeep([&] { return model_.replaceSelection({}, EditKind::Typing); }, false);
            if (replacing) {
                const qsizetype caret = model_.characterOf(model_.selection().caret);
                const qsizetype from = model_.positionOfCharacter(std::max<qsizetype>(0, caret + event.replacementStart()));
                const qsizetype to = model_.positionOfCharacter(model_.characterOf(from) + event.replacementLength());
                enter(from, std::max(from, to), event.commitString(), EditKind::Typing);
            }
        }

        // positions count from the start of the text around the caret, as the input method is told it
        for (const QInputMethodEvent::Attribute &attribute : event.attributes()) {
            if (attribute.type == QInputMethodEvent::Selection) {
                const qsizetype start = LineSurrounding::startAround(model_, model_.selection().caret);
                model_.select({start + attribute.start, start + attribute.start + attribute.length});
            }
        }
    });
    return {Outcome::Done::Edited, true};
}

// The span a commit replaces, counted from where the caret stands once the
// selection has gone, reaches that place or borders it.
bool TextControl::replacementTouchesSelection(const QInputMethodEvent &event) const
{
    return !model_.selection().isEmpty() && event.replacementStart() <= 0 && event.replacementStart() + event.replacementLength() >= 0;
}
