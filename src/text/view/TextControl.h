#pragma once

#include "text/model/EditHistory.h"
#include "text/model/TextSelection.h"
#include "text/view/ViewRow.h"
#include "text/view/WordBounds.h"

#include <QString>
#include <Qt>

#include <exception>
#include <functional>
#include <optional>

class LineLayouts;
class QInputMethodEvent;
class QKeyEvent;
class QMimeData;
class RowScroll;
class TextModel;

// What the pane decides, with no widget: which key makes which edit or
// move, where words, rows and pages take the caret, what a click, a drag,
// a drop, an input method and the edit menu select or enter, and the rule
// for an edit whose memory is not to be had. It edits the model and moves
// the scroll; the pane paints what it left and drives the bar.
class TextControl
{
public:
    TextControl(TextModel &model, LineLayouts &layouts, RowScroll &scroll);

    // What one action did, and whether the pane is to bring the caret into
    // sight as it ends: once, however many edits and moves the action made.
    struct Outcome
    {
        enum class Done
        {
            Nothing,
            Scrolled,
            Moved,
            Edited,
            // a press in the selection, that drags it once the mouse moves far enough
            Holds,
        };
        Done done = Done::Nothing;
        bool showCaret = false;
    };

    // Whether the key is one the pane takes before any shortcut but the
    // window's own.
    static bool isOwnKey(const QKeyEvent &event);
    // The key's move, edit or scroll. An edit may take the selection away:
    // beforeEdit runs first, unless the key moves or scrolls.
    Outcome key(const QKeyEvent &event, const std::function<void()> &beforeEdit = {});

    // A press of button at position, the clicks counted: two select a word,
    // three its line.
    Outcome press(qsizetype position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int clicks);
    // A drag's selection to position: after a double click, by whole words.
    Outcome extendSelection(qsizetype position);
    // The left button let go; placesCaret after a press in the selection
    // that dragged nothing.
    Outcome release(qsizetype position, bool placesCaret);
    // What a drag of the selection that moved it elsewhere takes out of the
    // text: the selection, unless it changed meanwhile.
    void draggedOut(TextSelection dragged);
    // Text dropped at position, from this pane's own drag or from elsewhere.
    Outcome drop(qsizetype position, const QMimeData &data, bool fromHere, bool move);

    // What an input method commits and selects, in one step: as a plain
    // text edit takes it, what is selected gives way to any input, and the
    // commit replaces its span around the caret. Input is a commit, a span
    // to replace or a composition other than the one shown.
    Outcome inputMethod(const QInputMethodEvent &event, bool input);

    // The entries of a text pane's edit menu, whether the menu offers each
    // now, and what each does.
    enum class MenuEdit
    {
        Undo,
        Redo,
        Cut,
        Copy,
        Paste,
        Delete,
        SelectAll,
    };
    bool offers(MenuEdit edit) const;
    Outcome menuEdit(MenuEdit edit);

    // The caret to position, the anchor kept or with it.
    void moveCaret(qsizetype position, bool keepAnchor);
    // Scrolls by rows until the caret is in view.
    void showCaret();
    // Where a composition's own caret stands in it, past the model's caret.
    void setComposingCaret(int shift) { composingCaret_ = shift; }

    // The first position of the row that position is in, or with end where
    // End puts the caret in it.
    qsizetype rowEdge(qsizetype position, bool end) const;
    // Where the row after position's row begins: the row's trailing spaces
    // are its own, and a line's last row ends after its line break.
    qsizetype nextRowStart(qsizetype position) const;

    // The user's text in place of [from, to), entering by the rule of every
    // pane; a beep when the text cannot take it.
    void enter(qsizetype from, qsizetype to, const QString &text, EditKind kind = EditKind::Other);
    // Text from elsewhere, as a paste, a middle click or a drop brings it, in
    // place of [from, to). Returns whether it entered.
    bool enterFromElsewhere(qsizetype from, qsizetype to, const QString &text);
    void copy() const;
    void cut();
    void paste();

    // Where a paste or a drop of a text too large for the memory there is
    // reports it, as one too large for the pane; without it, a beep.
    using FailureReport = std::function<void(const std::exception &)>;
    void reportFailuresTo(FailureReport report) { failureReport_ = std::move(report); }

private:
    bool scrollByKey(const QKeyEvent &event);
    bool moveByKey(const QKeyEvent &event);
    bool editByKey(const QKeyEvent &event);
    // the position rows visual rows up (negative) or down from the caret
    qsizetype positionRowsAway(int rows);
    qsizetype positionPageAway(bool down);
    // the caret's row, where up and down keep the caret's x from
    ViewRow caretRowKeepingX();
    qsizetype positionInRow(ViewRow row);
    // The row of position, from its first position to the next row's.
    struct RowSpan
    {
        qsizetype start;
        qsizetype end;
    };
    RowSpan rowAround(qsizetype position) const;
    bool replacementTouchesSelection(const QInputMethodEvent &event) const;

    TextModel &model_;
    LineLayouts &layouts_;
    RowScroll &scroll_;
    int composingCaret_ = 0;
    // where up and down keep the caret across rows, or below 0 for the caret's own x
    qreal wantedX_ = -1;
    // where in the view a run of page keys keeps the caret, while it stands where they put it
    struct PageKey
    {
        qsizetype caret = 0;
        qreal y = 0;
    };
    std::optional<PageKey> pageKey_;
    // the word a double click selected, while its button is held
    std::optional<WordSpan> wordsFrom_;
    FailureReport failureReport_;
};
