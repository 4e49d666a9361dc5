/*
 * Drives a TextControl with keys, mouse actions, drops, input method events and menu edits, and
 * compares the text and selection that result. A case writes its state as a marked string:
 * Marked::parse turns it into text and selection, Control loads these into a model wired to
 * layouts and scroll, the test sends its events to the control, and Marked::shown turns the
 * model's state back into a string to compare. In the table tests the last Outcome tells what was
 * done and whether to show the caret. needApplication has to come before a Control is made.
 */
#include "support/QtPrinters.h"
#include "support/TestApplication.h"
#include "text/model/TextModel.h"
#include "text/view/LineLayouts.h"
#include "text/view/RowScroll.h"
#include "text/view/TextControl.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using Done = TextControl::Outcome::Done;

// A text with its selection marked: '|' is the caret, '^' the anchor where
// something is selected.
struct Marked
{
    QByteArray text;
    TextSelection selection;

    // The string must hold one '|' and at most one '^'; neither can be part of the text itself. In
    // "a^bc|d" the marks stand at 1 and 4, which gives anchor 1, caret 3 and the text "abcd"; in
    // "a|bc^d" the caret is 1 and the anchor 3.
    static Marked parse(QByteArray marked)
    {
        const qsizetype caret = marked.indexOf('|');
        qsizetype anchor = marked.indexOf('^');
        Marked parsed;
        // The mark that stands first pushes the other one byte to the right, so the later offset
        // drops by one. A missing '^' is -1 and changes neither.
        parsed.selection.caret = anchor >= 0 && anchor < caret ? caret - 1 : caret;
        if (anchor > caret)
            --anchor;
        parsed.selection.anchor = anchor < 0 ? parsed.selection.caret : anchor;
        parsed.text = marked.replace("|", "").replace("^", "");
        return parsed;
    }
    // The reverse of parse. An empty selection shows the caret alone.
    QByteArray shown() const
    {
        QByteArray marked = text;
        const bool selected = !selection.isEmpty();
        // The later mark goes in first, so that the earlier offset still fits: for anchor 1 and
        // caret 3 in "abcd", '|' gives "abc|d" and then '^' gives "a^bc|d".
        if (selected && selection.anchor > selection.caret)
            marked.insert(selection.anchor, '^');
        marked.insert(selection.caret, '|');
        if (selected && selection.anchor < selection.caret)
            marked.insert(selection.anchor, '^');
        return marked;
    }
};

// The control over a model, its layouts and its scroll, hearing the model's
// changes as the pane does, in a view of 400 by 200 pixels.
class Control : public TextListener
{
public:
    // The listener is added before the load, so that the layouts and the scroll can hear of
    // changes from the start; the selection comes after the load, as its offsets refer to the
    // loaded text.
    explicit Control(const Marked &start) : layouts(model), scroll(layouts), control(model, layouts, scroll)
    {
        // A font with letters of one width, so that columns line up between rows: the case of two
        // Ups expects "ef" to end at the same x as "ab".
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPixelSize(13);
        layouts.setFont(font);
        layouts.setWidth(400);
        scroll.setView(200, 4, QFontMetricsF(font).lineSpacing());
        scroll.updateRange();
        model.addListener(this);
        model.load(start.text);
        model.select(start.selection);
    }
    // Runs before the members go, so the model is still there to drop its pointer to this object.
    ~Control() override { model.removeListener(this); }

    void textChanging(const TextChange &change) override { layouts.textChanging(change); }
    void textChanged(const TextChange &change) override
    {
        // The layouts come first because the scroll asks them for its rows, and must get those of
        // the new text. The false has the scroll measure the end again after the edit.
        layouts.textChanged(change);
        scroll.edited(change, false);
    }
    void selectionChanged() override {}

    Marked now() const { return {model.bytes(0, model.size()), model.selection()}; }

    // The order matters: members are made from top to bottom, and each of the next three is built
    // from ones above it.
    TextModel model;
    LineLayouts layouts;
    RowScroll scroll;
    TextControl control;
};

struct Key
{
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    // What the press would type. Keys that move or delete leave it empty, while a letter held with
    // Ctrl still carries its letter.
    QString text = {};

    QKeyEvent event() const { return QKeyEvent(QEvent::KeyPress, key, modifiers, text); }
};

// For 'a' to 'z' only: Qt's letter keys follow one another from Key_A, so 'c' gives Key_C with the
// text "c".
Key typed(char letter)
{
    return {Qt::Key_A + (letter - 'a'), Qt::NoModifier, QString(QLatin1Char(letter))};
}

struct KeyCase
{
    const char *name;
    QByteArray before;
    std::vector<Key> keys;
    QByteArray after;
    // what the last key did
    Done done;

    friend void PrintTo(const KeyCase &given, std::ostream *out) { *out << given.name; }
};

class TextControlKeys : public testing::TestWithParam<KeyCase>
{
protected:
    // Control makes fonts and layouts, which Qt supports only while a QGuiApplication exists.
    void SetUp() override { needApplication(); }
};

// One pane takes the keys in order, so a case can build up what its last key works on, such as an
// undo history. The outcome of earlier keys is overwritten and not checked.
TEST_P(TextControlKeys, makeTheirEditOrMove)
{
    const KeyCase &given = GetParam();
    Control pane(Marked::parse(given.before));
    TextControl::Outcome outcome;
    for (const Key &key : given.keys) {
        const QKeyEvent event = key.event();
        outcome = pane.control.key(event);
    }
    EXPECT_EQ(pane.now().shown(), given.after);
    EXPECT_EQ(outcome.done, given.done);
    EXPECT_EQ(outcome.showCaret, given.done == Done::Moved || given.done == Done::Edited);
}

const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
const Qt::KeyboardModifiers alt = Qt::AltModifier;

// A move that cannot go farther still counts as Moved. With a selection, a plain Left or Right
// goes to the end on its side without a further step: "a^bc|d" and Left give "a|bcd". Word moves
// stop at the start of a word, and a line break is crossed as one character.
INSTANTIATE_TEST_SUITE_P(
    Moves, TextControlKeys,
    testing::Values(KeyCase{"left", "ab|c", {{Qt::Key_Left}}, "a|bc", Done::Moved},
                    KeyCase{"rightAtTheEndStays", "abc|", {{Qt::Key_Right}}, "abc|", Done::Moved},
                    KeyCase{"leftOverALineBreak", "ab\r\n|cd", {{Qt::Key_Left}}, "ab|\r\ncd", Done::Moved},
                    KeyCase{"leftCollapsesToTheStart", "a^bc|d", {{Qt::Key_Left}}, "a|bcd", Done::Moved},
                    KeyCase{"rightCollapsesToTheEnd", "a|bc^d", {{Qt::Key_Right}}, "abc|d", Done::Moved},
                    KeyCase{"shiftExtends", "a|bc", {{Qt::Key_Right, shift}, {Qt::Key_Right, shift}}, "a^bc|", Done::Moved},
                    KeyCase{"wordRight", "one |two three", {{Qt::Key_Right, ctrl}}, "one two |three", Done::Moved},
                    KeyCase{"wordLeft", "one two| three", {{Qt::Key_Left, ctrl}}, "one |two three", Done::Moved},
                    KeyCase{"wordLeftSelecting", "one two|", {{Qt::Key_Left, ctrl | shift}}, "one |two^", Done::Moved},
                    KeyCase{"home", "ab\r\ncd|e", {{Qt::Key_Home}}, "ab\r\n|cde", Done::Moved},
                    KeyCase{"end", "ab\r\n|cde\r\nf", {{Qt::Key_End}}, "ab\r\ncde|\r\nf", Done::Moved},
                    KeyCase{"textStart", "ab\r\ncd|e", {{Qt::Key_Home, ctrl}}, "|ab\r\ncde", Done::Moved},
                    KeyCase{"textEndSelecting", "a|b\r\ncd", {{Qt::Key_End, ctrl | shift}}, "a^b\r\ncd|", Done::Moved},
                    KeyCase{"upToAShortLine", "abc\r\nd\r\nef|g", {{Qt::Key_Up}}, "abc\r\nd|\r\nefg", Done::Moved},
                    // up and down keep the x the caret had before the short line
                    KeyCase{"upAndUpKeepX", "abc\r\nd\r\nef|g", {{Qt::Key_Up}, {Qt::Key_Up}}, "ab|c\r\nd\r\nefg", Done::Moved},
                    KeyCase{"downOnTheLastRowStays", "ab|c", {{Qt::Key_Down}}, "ab|c", Done::Moved},
                    KeyCase{"selectAll", "a|bc", {{Qt::Key_A, ctrl, QStringLiteral("a")}}, "^abc|", Done::Moved}),
    [](const testing::TestParamInfo<KeyCase> &info) { return info.param.name; });

// A Backspace at the start of the text still counts as Edited, though nothing changes; Nothing is
// for keys the control leaves alone, such as Ctrl with PageDown. Undo and redo must bring back the
// caret's place as well as the text.
INSTANTIATE_TEST_SUITE_P(
    Edits, TextControlKeys,
    testing::Values(KeyCase{"backspace", "ab|c", {{Qt::Key_Backspace}}, "a|c", Done::Edited},
                    KeyCase{"backspaceAtTheStart", "|abc", {{Qt::Key_Backspace}}, "|abc", Done::Edited},
                    KeyCase{"backspaceTakesTheLineBreak", "ab\r\n|cd", {{Qt::Key_Backspace}}, "ab|cd", Done::Edited},
                    KeyCase{"backspaceTakesTheSelection", "a^bc|d", {{Qt::Key_Backspace}}, "a|d", Done::Edited},
                    KeyCase{"backspaceAWord", "one two|", {{Qt::Key_Backspace, ctrl}}, "one |", Done::Edited},
                    KeyCase{"delete", "a|bc", {{Qt::Key_Delete}}, "a|c", Done::Edited},
                    KeyCase{"deleteAWord", "|one two", {{Qt::Key_Delete, ctrl}}, "|two", Done::Edited},
                    KeyCase{"returnBreaksTheLine", "ab|c", {{Qt::Key_Return}}, "ab\r\n|c", Done::Edited},
                    KeyCase{"typingReplacesTheSelection", "a^b|c", {typed('x')}, "ax|c", Done::Edited},
                    KeyCase{"shiftTypesCapitals", "a|", {{Qt::Key_B, shift, QStringLiteral("B")}}, "aB|", Done::Edited},
                    KeyCase{"controlTypesNothing", "a|b", {{Qt::Key_Q, ctrl, QStringLiteral("q")}}, "a|b", Done::Nothing},
                    KeyCase{"controlPageIsForOthers", "a|b", {{Qt::Key_PageDown, ctrl}}, "a|b", Done::Nothing},
                    // a run of typed letters is one step to undo
                    KeyCase{"altBackspaceUndoes", "ab|", {typed('c'), typed('d'), {Qt::Key_Backspace, alt}}, "ab|", Done::Edited},
                    KeyCase{"controlZUndoes", "ab|", {typed('c'), {Qt::Key_Z, ctrl, QStringLiteral("z")}}, "ab|", Done::Edited},
                    KeyCase{"shiftAltBackspaceRedoes", "ab|", {typed('c'), {Qt::Key_Backspace, alt}, {Qt::Key_Backspace, shift | alt}}, "abc|",
                            Done::Edited},
                    KeyCase{"controlShiftZRedoes", "ab|", {typed('c'), {Qt::Key_Backspace, alt}, {Qt::Key_Z, ctrl | shift, QStringLiteral("Z")}},
                            "abc|", Done::Edited},
                    // a word taken by Ctrl+Backspace is a step of its own, after the letters typed
                    KeyCase{"undoTakesOneStep", "one |", {typed('a'), {Qt::Key_Backspace, ctrl}, {Qt::Key_Backspace, alt}}, "one a|",
                            Done::Edited}),
    [](const testing::TestParamInfo<KeyCase> &info) { return info.param.name; });

// Ctrl with Down moves the view and leaves the caret at 0. The outcome must not ask for the caret
// to be shown, since that would pull the view back to it.
TEST(TextControlTest, scrollsByControlUpAndDownWithoutMovingTheCaret)
{
    needApplication();
    QByteArray lines;
    for (int line = 0; line < 100; ++line)
        lines += "line\r\n";
    Control pane(Marked::parse("|" + lines));
    const QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::ControlModifier);
    const TextControl::Outcome outcome = pane.control.key(down);
    EXPECT_EQ(outcome.done, Done::Scrolled);
    EXPECT_FALSE(outcome.showCaret);
    EXPECT_EQ(pane.scroll.top().stretch, 6);
    EXPECT_EQ(pane.model.selection().caret, 0);
}

// A page on and a page back bring the caret where it stood, the view
// scrolled a page each way; the caret a page down is in the view.
TEST(TextControlTest, pageKeysTurnAPageAndComeBack)
{
    needApplication();
    QByteArray lines;
    for (int line = 0; line < 100; ++line)
        lines += "line\r\n";
    // The marked start makes the first line "liline" with the caret in column 2; the lines fit the
    // view's width, so a line is one row and line numbers can be compared with rows.
    Control pane(Marked::parse("li|" + lines));
    const QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    EXPECT_EQ(pane.control.key(pageDown).done, Done::Moved);
    const qsizetype caret = pane.model.selection().caret;
    EXPECT_EQ(pane.model.lineOf(caret), pane.scroll.rowsPerPage());
    EXPECT_EQ(caret - pane.model.lineStart(pane.model.lineOf(caret)), 2);
    EXPECT_GT(pane.scroll.top().stretch, 0);
    const QKeyEvent pageUp(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    EXPECT_EQ(pane.control.key(pageUp).done, Done::Moved);
    EXPECT_EQ(pane.model.selection().caret, 2);
    EXPECT_EQ(pane.scroll.top().stretch, 0);
}

struct OwnKeyCase
{
    const char *name;
    Key key;
    bool own;

    friend void PrintTo(const OwnKeyCase &given, std::ostream *out) { *out << given.name; }
};

class TextControlOwnKeys : public testing::TestWithParam<OwnKeyCase>
{
protected:
    void SetUp() override { needApplication(); }
};

TEST_P(TextControlOwnKeys, goBeforeShortcuts)
{
    const QKeyEvent event = GetParam().key.event();
    EXPECT_EQ(TextControl::isOwnKey(event), GetParam().own);
}

// Ctrl with Q is refused even though its event carries text, and so is Ctrl with PageDown, in line
// with the key cases that expect Nothing for the same presses. Alt with Backspace is claimed,
// being undo.
INSTANTIATE_TEST_SUITE_P(Keys, TextControlOwnKeys,
                         testing::Values(OwnKeyCase{"letter", typed('a'), true}, OwnKeyCase{"altBackspace", {Qt::Key_Backspace, alt}, true},
                                         OwnKeyCase{"controlShiftZ", {Qt::Key_Z, ctrl | shift, QStringLiteral("Z")}, true},
                                         OwnKeyCase{"altLeft", {Qt::Key_Left, alt}, false},
                                         OwnKeyCase{"pageDown", {Qt::Key_PageDown}, true},
                                         OwnKeyCase{"controlPageDown", {Qt::Key_PageDown, ctrl}, false},
                                         OwnKeyCase{"controlLetter", {Qt::Key_Q, ctrl, QStringLiteral("q")}, false},
                                         OwnKeyCase{"controlHome", {Qt::Key_Home, ctrl}, true}),
                         [](const testing::TestParamInfo<OwnKeyCase> &info) { return info.param.name; });

using Act = std::function<TextControl::Outcome(TextControl &)>;

// The arguments are captured by copy, since the action runs after this call has returned. Two
// clicks select a word, three a line.
Act press(qsizetype position, int clicks = 1, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
{
    return [=](TextControl &control) { return control.press(position, button, modifiers, clicks); };
}

Act dragTo(qsizetype position)
{
    return [=](TextControl &control) { return control.extendSelection(position); };
}

// With placesCaret true, a release after a press that held the selection puts the caret at the
// position. With false the release just ends the drag, and with it the going by words.
Act release(qsizetype position, bool placesCaret)
{
    return [=](TextControl &control) { return control.release(position, placesCaret); };
}

// From this pane's own drag (as a move or a copy), or "elsewhere" with text.
Act drop(qsizetype position, const char *from, bool move = false)
{
    // Copies the pointer and not the characters behind it, so from must outlive the action, as a
    // string literal does.
    return [=](TextControl &control) {
        QMimeData data;
        data.setText(QString::fromLatin1(from));
        // Compared by content. For a drag from here the data holds the word "here", while the
        // cases expect the selected "ab" or "cd" to arrive: the control takes the text from its
        // own selection.
        const bool here = from == QByteArrayView("here");
        return control.drop(position, data, here, move);
    };
}

struct MouseCase
{
    const char *name;
    QByteArray before;
    std::vector<Act> acts;
    QByteArray after;
    // what the last action did
    Done done;
    // Kept apart from done, as a double click is Moved without a call to show the caret.
    bool showCaret;

    friend void PrintTo(const MouseCase &given, std::ostream *out) { *out << given.name; }
};

class TextControlMouse : public testing::TestWithParam<MouseCase>
{
protected:
    void SetUp() override { needApplication(); }
};

TEST_P(TextControlMouse, selectsOrEntersAsThePaneShows)
{
    const MouseCase &given = GetParam();
    Control pane(Marked::parse(given.before));
    TextControl::Outcome outcome;
    for (const Act &act : given.acts)
        outcome = act(pane.control);
    EXPECT_EQ(pane.now().shown(), given.after);
    EXPECT_EQ(outcome.done, given.done);
    EXPECT_EQ(outcome.showCaret, given.showCaret);
}

// A selection runs up to, but does not include, its end: with 1 to 3 selected, a press at 2 holds
// it and a press at 3 places the caret. In "one two three" a double click at 5 takes 4 to 7; a
// drag to 9 then takes in the whole of "three", to 13, and a drag to 1 puts the anchor at 7 and
// the caret at 0.
INSTANTIATE_TEST_SUITE_P(
    Clicks, TextControlMouse,
    testing::Values(MouseCase{"click", "|abcd", {press(2)}, "ab|cd", Done::Moved, true},
                    MouseCase{"shiftClickExtends", "a|bcd", {press(3, 1, Qt::LeftButton, Qt::ShiftModifier)}, "a^bc|d", Done::Moved, true},
                    MouseCase{"pressInTheSelectionHoldsIt", "a^bc|d", {press(2)}, "a^bc|d", Done::Holds, false},
                    MouseCase{"releaseWithoutADragPlacesTheCaret", "a^bc|d", {press(2), release(2, true)}, "ab|cd", Done::Moved, true},
                    MouseCase{"pressAtTheSelectionsEndPlacesTheCaret", "a^bc|d", {press(3)}, "abc|d", Done::Moved, true},
                    MouseCase{"dragSelects", "|abcd", {press(1), dragTo(3)}, "a^bc|d", Done::Moved, true},
                    MouseCase{"doubleClickSelectsAWord", "|one two three", {press(5, 2)}, "one ^two| three", Done::Moved, false},
                    MouseCase{"dragAfterADoubleClickGoesByWords", "|one two three", {press(5, 2), dragTo(9)}, "one ^two three|", Done::Moved,
                              true},
                    // back before the word, the selection is anchored at its end
                    MouseCase{"dragBackByWords", "|one two three", {press(5, 2), dragTo(1)}, "|one two^ three", Done::Moved, true},
                    MouseCase{"releaseEndsTheWords", "|one two three", {press(5, 2), release(5, false), dragTo(9)}, "one ^two t|hree",
                              Done::Moved, true},
                    MouseCase{"tripleClickSelectsTheLineWithItsBreak", "|ab\r\ncd\r\nef", {press(5, 3)}, "ab\r\n^cd\r\n|ef", Done::Moved,
                              true},
                    MouseCase{"tripleClickOnTheLastLine", "|ab\r\ncd", {press(5, 3)}, "ab\r\n^cd|", Done::Moved, true},
                    MouseCase{"rightClickLeavesTheText", "a|bcd", {press(3, 1, Qt::RightButton)}, "a|bcd", Done::Nothing, false}),
    [](const testing::TestParamInfo<MouseCase> &info) { return info.param.name; });

// Positions are those before the drop. When "ab" moves from 0 to 4 in "abcd", taking it out shifts
// the target to 2, and it ends selected at 2 to 4. A copy leaves the old text and goes in at 4.
// The entry rule makes a lone LF a CR LF, so "x\ny" selects four bytes.
INSTANTIATE_TEST_SUITE_P(
    Drops, TextControlMouse,
    testing::Values(MouseCase{"fromElsewhereStaysSelected", "ab|cd", {drop(1, "xy")}, "a^xy|bcd", Done::Edited, true},
                    MouseCase{"fromElsewhereByTheEntryRule", "|ab", {drop(1, "x\ny")}, "a^x\r\ny|b", Done::Edited, true},
                    MouseCase{"copiedHere", "^ab|cd", {drop(4, "here")}, "abcd^ab|", Done::Edited, true},
                    MouseCase{"movedHere", "^ab|cd", {drop(4, "here", true)}, "cd^ab|", Done::Edited, true},
                    MouseCase{"movedBack", "ab^cd|", {drop(0, "here", true)}, "^cd|ab", Done::Edited, true},
                    MouseCase{"intoItsOwnSelectionDropsNothing", "a^bc|d", {drop(2, "here", true)}, "a^bc|d", Done::Nothing, false},
                    MouseCase{"atItsOwnSelectionsEdgeDropsNothing", "a^bc|d", {drop(3, "here")}, "a^bc|d", Done::Nothing, false}),
    [](const testing::TestParamInfo<MouseCase> &info) { return info.param.name; });

TEST(TextControlTest, aDragOutTakesTheSelectionUnlessItChanged)
{
    needApplication();
    Control pane(Marked::parse("a^bc|d"));
    // This is not the span selected, 1 to 3, so it stands for a selection that changed during the
    // drag, and nothing is removed.
    pane.control.draggedOut({1, 2});
    EXPECT_EQ(pane.now().shown(), "a^bc|d");
    pane.control.draggedOut({1, 3});
    EXPECT_EQ(pane.now().shown(), "a|d");
}

// What an input method sends: a commit in place of a span around the
// caret, a composition, and a selection in the text around the caret.
struct Composed
{
    QString commit;
    // Counted in characters from the caret, or from the selection's start where there is one;
    // negative is before it.
    int replacementStart = 0;
    int replacementLength = 0;
    // Text still being composed: it takes out the selection but does not itself enter the model.
    QString preedit = {};
    // Start and length; in the case that uses it, the start counts from the beginning of the
    // caret's line.
    std::optional<std::pair<int, int>> selects = {};
};

struct InputMethodCase
{
    const char *name;
    QByteArray before;
    Composed sent;
    QByteArray after;
    Done done;

    friend void PrintTo(const InputMethodCase &given, std::ostream *out) { *out << given.name; }
};

class TextControlInputMethod : public testing::TestWithParam<InputMethodCase>
{
protected:
    void SetUp() override { needApplication(); }
};

TEST_P(TextControlInputMethod, replacesItsSpanAroundTheCaret)
{
    const InputMethodCase &given = GetParam();
    Control pane(Marked::parse(given.before));
    QList<QInputMethodEvent::Attribute> attributes;
    if (given.sent.selects)
        attributes.append({QInputMethodEvent::Selection, given.sent.selects->first, given.sent.selects->second, {}});
    QInputMethodEvent event(given.sent.preedit, attributes);
    event.setCommitString(given.sent.commit, given.sent.replacementStart, given.sent.replacementLength);
    // True when the event enters or removes something. A selection alone leaves it false, and the
    // case with one still expects Edited.
    const bool input = !given.sent.commit.isEmpty() || !given.sent.preedit.isEmpty() || given.sent.replacementLength > 0;
    const TextControl::Outcome outcome = pane.control.inputMethod(event, input);
    EXPECT_EQ(pane.now().shown(), given.after);
    EXPECT_EQ(outcome.done, given.done);
    EXPECT_EQ(outcome.showCaret, given.done != Done::Nothing);
}

// With "a|bcd", -3 would start at -2; it starts at 0 and still takes three characters, leaving
// "X|d". With "ab^cd|e", -1 counts from 2, so "b" and "cd" go together. With "a^b|cdef" the
// selection goes first, and 1 counted from 1 takes the "d".
INSTANTIATE_TEST_SUITE_P(
    Commits, TextControlInputMethod,
    testing::Values(InputMethodCase{"atTheCaret", "ab|c", {QStringLiteral("x")}, "abx|c", Done::Edited},
                    InputMethodCase{"inPlaceOfTheSelection", "a^bc|d", {QStringLiteral("x")}, "ax|d", Done::Edited},
                    InputMethodCase{"lineBreaksByTheEntryRule", "a|", {QStringLiteral("x\ny")}, "ax\r\ny|", Done::Edited},
                    InputMethodCase{"inPlaceOfTheSpanBefore", "abc|", {QStringLiteral("X"), -2, 2}, "aX|", Done::Edited},
                    // characters, not bytes: a line break counts as one
                    InputMethodCase{"spanOverALineBreak", "ab\r\n|c", {QStringLiteral("X"), -2, 2}, "aX|c", Done::Edited},
                    // a span that would start before the text starts at its start, as long as it was
                    InputMethodCase{"spanFromBeforeTheStart", "a|bcd", {QStringLiteral("X"), -3, 3}, "X|d", Done::Edited},
                    // a span that reaches the selection takes it too, in one edit
                    InputMethodCase{"spanReachingTheSelection", "ab^cd|e", {QStringLiteral("X"), -1, 1}, "aX|e", Done::Edited},
                    // farther off, the selection goes, and the span counts from where it stood
                    InputMethodCase{"spanAfterTheSelection", "a^b|cdef", {QStringLiteral("X"), 1, 1}, "acX|ef", Done::Edited},
                    InputMethodCase{"aCompositionTakesTheSelection", "a^bc|d", {{}, 0, 0, QStringLiteral("x")}, "a|d", Done::Edited},
                    InputMethodCase{"selectsInTheTextAroundTheCaret", "abc\r\nde|f", {{}, 0, 0, {}, std::pair{0, 2}}, "abc\r\n^de|f",
                                    Done::Edited},
                    InputMethodCase{"nothingToDo", "a|b", {}, "a|b", Done::Nothing}),
    [](const testing::TestParamInfo<InputMethodCase> &info) { return info.param.name; });

// The commit takes "b" by its span and "cd" as the selection, so one undo that brings back both
// shows that they were a single step.
TEST(TextControlTest, aCommitInPlaceOfASpanUndoesInOneStep)
{
    needApplication();
    Control pane(Marked::parse("ab^cd|e"));
    QInputMethodEvent event;
    event.setCommitString(QStringLiteral("X"), -1, 1);
    pane.control.inputMethod(event, true);
    ASSERT_EQ(pane.now().text, "aXe");
    const QKeyEvent undo(QEvent::KeyPress, Qt::Key_Backspace, Qt::AltModifier);
    pane.control.key(undo);
    EXPECT_EQ(pane.now().text, "abcde");
}

struct MenuCase
{
    const char *name;
    QByteArray before;
    TextControl::MenuEdit edit;
    bool offered;
    QByteArray after;

    friend void PrintTo(const MenuCase &given, std::ostream *out) { *out << given.name; }
};

class TextControlMenu : public testing::TestWithParam<MenuCase>
{
protected:
    void SetUp() override { needApplication(); }
};

// The clipboard holds "xy" before each entry.
TEST_P(TextControlMenu, offersWhatCanBeDoneAndDoesIt)
{
    const MenuCase &given = GetParam();
    // The clipboard belongs to the whole application and the Cut and Copy cases can overwrite it,
    // so it is filled anew for each case.
    QGuiApplication::clipboard()->setText(QStringLiteral("xy"));
    Control pane(Marked::parse(given.before));
    EXPECT_EQ(pane.control.offers(given.edit), given.offered);
    // Run even where the entry is not offered: it then must leave the text alone, and it still
    // reports Edited and asks for the caret.
    const TextControl::Outcome outcome = pane.control.menuEdit(given.edit);
    EXPECT_EQ(pane.now().shown(), given.after);
    EXPECT_EQ(outcome.done, Done::Edited);
    EXPECT_TRUE(outcome.showCaret);
}

using Edit = TextControl::MenuEdit;

// Cut needs a selection and Select All a text that is not empty. Undo and Redo need a history,
// which a freshly loaded pane has none of: the load itself is not a step to undo.
INSTANTIATE_TEST_SUITE_P(Entries, TextControlMenu,
                         testing::Values(MenuCase{"undoWithNothingToUndo", "a|b", Edit::Undo, false, "a|b"},
                                         MenuCase{"redoWithNothingToRedo", "a|b", Edit::Redo, false, "a|b"},
                                         MenuCase{"cut", "a^bc|d", Edit::Cut, true, "a|d"},
                                         MenuCase{"cutWithNothingSelected", "a|b", Edit::Cut, false, "a|b"},
                                         MenuCase{"copyLeavesTheText", "a^bc|d", Edit::Copy, true, "a^bc|d"},
                                         MenuCase{"paste", "a^bc|d", Edit::Paste, true, "axy|d"},
                                         MenuCase{"delete", "a^bc|d", Edit::Delete, true, "a|d"},
                                         MenuCase{"selectAll", "a|b", Edit::SelectAll, true, "^ab|"},
                                         MenuCase{"selectAllInAnEmptyText", "|", Edit::SelectAll, false, "|"}),
                         [](const testing::TestParamInfo<MenuCase> &info) { return info.param.name; });

// Undo is checked to be on offer before it is used, and Redo after it, since the undone cut can be
// made again. The text alone is compared at the end, not the selection.
TEST(TextControlTest, theMenuCutsToTheClipboardAndUndoesTheCut)
{
    needApplication();
    Control pane(Marked::parse("a^bc|d"));
    pane.control.menuEdit(TextControl::MenuEdit::Cut);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("bc"));
    ASSERT_TRUE(pane.control.offers(TextControl::MenuEdit::Undo));
    pane.control.menuEdit(TextControl::MenuEdit::Undo);
    EXPECT_EQ(pane.now().text, "abcd");
    EXPECT_TRUE(pane.control.offers(TextControl::MenuEdit::Redo));
}

} // namespace
