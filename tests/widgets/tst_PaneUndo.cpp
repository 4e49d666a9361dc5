// The pane's undo beside a plain text edit's: the same real keys make the
// same steps, which the pane's Alt+Backspace, Shift+Alt+Backspace and
// Ctrl+Shift+Z take back and forth as the plain text edit's own keys do.
// Run offscreen, whose keys are those of the edit control the pane stands
// for, and on an X desktop (e2e.pane_undo), whose keys are not.
#include "support/PlainTextPane.h"
#include "text/model/TextModel.h"
#include "text/rules/CodePage.h"
#include "text/view/TextView.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QMimeData>
#include <QtTest/QtTest>

#include <functional>

// what the user does, the same to either pane
using Input = std::function<void(QAbstractScrollArea *pane)>;
using Inputs = QList<Input>;
// Test data columns carry their values as QVariants, so both types must be known to the meta-type
// system before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(Input)
Q_DECLARE_METATYPE(Inputs)

namespace {

// A key goes to the pane that has the focus, straight from the desktop:
// QTest's keys are the desktop's own, which on an X desktop the
// accessibility bus holds back for a while.
void pressIn(QAbstractScrollArea *pane, Qt::Key which, Qt::KeyboardModifiers modifiers = {}, const QString &text = {})
{
    // Focus is given here at every key, so an input can be run on one pane and then the other
    // without any step in between to switch them.
    pane->setFocus();
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        // sendEvent hands the event straight to the widget and returns when it is handled. No
        // shortcut matching comes before it, and the result can be read at once.
        QKeyEvent event(type, which, modifiers, text);
        QApplication::sendEvent(pane, &event);
    }
}

// One press per character: the key code comes from the upper-case letter and the text stays as
// written, so "o" goes as Qt::Key_O with the text "o". The text is captured by value because the
// input runs long after the data function has returned.
Input typed(const QString &text)
{
    return [text](QAbstractScrollArea *pane) {
        for (const QChar character : text)
            pressIn(pane, Qt::Key(character.toUpper().unicode()), {}, character);
    };
}

Input key(QKeyCombination combination)
{
    return [combination](QAbstractScrollArea *pane) { pressIn(pane, combination.key(), combination.keyboardModifiers()); };
}

// Separate presses with a release after each, not one held key that repeats.
Input keys(Qt::Key which, int times, Qt::KeyboardModifiers modifiers = {})
{
    return [=](QAbstractScrollArea *pane) {
        for (int time = 0; time < times; ++time)
            pressIn(pane, which, modifiers);
    };
}

Input pasted(const QString &text)
{
    return [text](QAbstractScrollArea *pane) {
        // The clipboard is filled anew on each run, so the second pane pastes this text too,
        // whatever a cut or the other pane left there meanwhile.
        QGuiApplication::clipboard()->setText(text);
        pressIn(pane, Qt::Key_V, Qt::ControlModifier);
    };
}

// Text from another program dropped at the end of the first row.
Input dropped(const QString &text)
{
    return [text](QAbstractScrollArea *pane) {
        QMimeData data;
        data.setText(text);
        // Five pixels from the right edge and six from the top: inside the first row and past the
        // end of the short texts used here, so the drop lands after the row's last letter.
        const QPoint at(pane->viewport()->width() - 5, 6);
        // The viewport gets the whole sequence of enter, move and drop, as a widget must accept a
        // drag before a drop means anything to it. The data may live on the stack since the three
        // sends finish before it goes.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(pane->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(pane->viewport(), &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(pane->viewport(), &drop);
    };
}

const QKeyCombination undoKey = Qt::AltModifier | Qt::Key_Backspace;
const QKeyCombination redoKey = Qt::ShiftModifier | Qt::AltModifier | Qt::Key_Backspace;

// The key that undoes or redoes in that pane: the plain text edit's own, as
// the desktop has it, or the pane's.
QKeyCombination undoKeyOf(const QAbstractScrollArea *pane)
{
    // The first key combination of the first binding. The list must not be empty, which
    // initTestCase checks before any test gets here.
    return qobject_cast<const TextView *>(pane) ? undoKey : QKeySequence::keyBindings(QKeySequence::Undo).value(0)[0];
}

QKeyCombination redoKeyOf(const QAbstractScrollArea *pane)
{
    return qobject_cast<const TextView *>(pane) ? redoKey : QKeySequence::keyBindings(QKeySequence::Redo).value(0)[0];
}

Input undone()
{
    // The key is looked up when the input runs, not when the row is written, because the same
    // Input is given to both panes and they undo with different keys.
    return [](QAbstractScrollArea *pane) { key(undoKeyOf(pane))(pane); };
}

// The pane and a plain text edit side by side, of one size and font.
struct SideBySide
{
    SideBySide()
        : memo(new PlainTextPane(&window))
        , view(new TextView(model, &window))
    {
        auto *layout = new QHBoxLayout(&window);
        for (QWidget *pane : {static_cast<QWidget *>(memo), static_cast<QWidget *>(view)}) {
            // One fixed size for both, so that a drop position worked out from the viewport means
            // the same place in either pane.
            pane->setFixedSize(300, 200);
            layout->addWidget(pane);
        }
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(13);
        memo->setPaneFont(font);
        view->setPaneFont(font);
        window.show();
    }

    // Puts the same text and caret in both panes. The caret is a byte offset into text with CR LF
    // breaks, while a text document counts a break as one position, so one is taken off for each
    // '\n' before it: in "ab\r\ncd ef", caret 9 becomes position 8. The caret must not stand
    // between CR and LF, and the text must have one byte per character.
    void load(const QByteArray &text, qsizetype caret)
    {
        memo->loadText(text);
        model.load(text);
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(int(caret - text.first(caret).count('\n')));
        memo->setTextCursor(cursor);
        model.select({caret, caret});
    }

    // The order of these members matters. The window owns both panes and is destroyed before the
    // model, so the view never outlives the model it was built on; and the window has to exist
    // before the panes are made as its children.
    TextModel model;
    QWidget window;
    PlainTextPane *memo;
    TextView *view;
};

} // namespace

class tst_PaneUndo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void stepsAsThePlainTextPanes_data();
    void stepsAsThePlainTextPanes();
    void everyUndoAndRedoKeyReachesTheHistory_data();
    void everyUndoAndRedoKeyReachesTheHistory();
    void aPasteOrADropIsAStepOfItsOwn_data();
    void aPasteOrADropIsAStepOfItsOwn();
    void afterALoadThereIsNothingToUndo();
};

void tst_PaneUndo::initTestCase()
{
    // undoKeyOf and redoKeyOf take the first binding without looking whether there is one.
    QVERIFY(!QKeySequence::keyBindings(QKeySequence::Undo).isEmpty());
    QVERIFY(!QKeySequence::keyBindings(QKeySequence::Redo).isEmpty());
}

void tst_PaneUndo::stepsAsThePlainTextPanes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qsizetype>("caret");
    QTest::addColumn<Inputs>("inputs");

    // Byte offsets used by the rows: 1 is after "a", 4 before "cd", 5 after "c", 6 after "cd" and
    // 9 after "ef".
    const QByteArray lines("ab\r\ncd ef\r\ngh");
    QTest::newRow("words typed") << QByteArray() << qsizetype(0) << Inputs{typed("one two, three")};
    QTest::newRow("typing, Enter, typing") << QByteArray() << qsizetype(0) << Inputs{typed("one"), key(Qt::Key_Return), typed("two")};
    QTest::newRow("typing, Backspaces, typing") << QByteArray() << qsizetype(0)
                                                << Inputs{typed("abc def"), keys(Qt::Key_Backspace, 2), typed("x")};
    // The three presses take "c", the line break and "b", which leaves "ad ef" in the first row.
    // The next row gets to the same text from the other side, from caret 1 with Delete.
    QTest::newRow("Backspaces across a line break") << lines << qsizetype(5) << Inputs{keys(Qt::Key_Backspace, 3)};
    QTest::newRow("Deletes across a line break") << lines << qsizetype(1) << Inputs{keys(Qt::Key_Delete, 3)};
    QTest::newRow("Delete, then Backspace") << lines << qsizetype(6) << Inputs{key(Qt::Key_Delete), key(Qt::Key_Backspace)};
    QTest::newRow("Ctrl+Backspace, each a step") << QByteArray() << qsizetype(0)
                                                 << Inputs{typed("abc def ghi"), keys(Qt::Key_Backspace, 2, Qt::ControlModifier)};
    QTest::newRow("Ctrl+Delete, each a step") << lines << qsizetype(4) << Inputs{keys(Qt::Key_Delete, 2, Qt::ControlModifier)};
    QTest::newRow("Backspace, then Ctrl+Backspace, then Backspace")
        << lines << qsizetype(9)
        << Inputs{key(Qt::Key_Backspace), key(Qt::ControlModifier | Qt::Key_Backspace), key(Qt::Key_Backspace)};
    // The first Backspace removes the selected "f", the second the letter before it, so the row
    // shows whether the two join into one step.
    QTest::newRow("a selection deleted, then Backspace")
        << lines << qsizetype(9) << Inputs{key(Qt::ShiftModifier | Qt::Key_Left), keys(Qt::Key_Backspace, 2)};
    QTest::newRow("a selection deleted forward, then Delete")
        << lines << qsizetype(4) << Inputs{key(Qt::ShiftModifier | Qt::Key_Right), keys(Qt::Key_Delete, 2)};
    QTest::newRow("typing over a selection, then Backspace")
        << lines << qsizetype(9) << Inputs{keys(Qt::Key_Left, 2, Qt::ShiftModifier), typed("xy z"), key(Qt::Key_Backspace)};
    QTest::newRow("typing, the caret away and back, typing")
        << QByteArray() << qsizetype(0) << Inputs{typed("abc"), key(Qt::Key_Left), key(Qt::Key_Right), typed("de")};
    QTest::newRow("typing, Home, typing") << QByteArray() << qsizetype(0) << Inputs{typed("abc"), key(Qt::Key_Home), typed("de")};
    QTest::newRow("Backspace, the caret away and back, Backspace")
        << lines << qsizetype(9) << Inputs{key(Qt::Key_Backspace), key(Qt::Key_Left), key(Qt::Key_Right), key(Qt::Key_Backspace)};
    QTest::newRow("typing, then pastes") << QByteArray() << qsizetype(0)
                                         << Inputs{typed("abc"), pasted(QStringLiteral("XY")), pasted(QStringLiteral("Z\nW"))};
    QTest::newRow("a paste over a selection") << lines << qsizetype(4)
                                              << Inputs{keys(Qt::Key_Right, 2, Qt::ShiftModifier), pasted(QStringLiteral("XY"))};
    QTest::newRow("a cut, then typing") << lines << qsizetype(4)
                                        << Inputs{key(Qt::ShiftModifier | Qt::Key_Right), key(Qt::ControlModifier | Qt::Key_X), typed("q")};
    QTest::newRow("typing, then a drop") << QByteArray() << qsizetype(0) << Inputs{typed("abc"), dropped(QStringLiteral("XY"))};
    // The undo stands in the middle of the input, so the history retraced afterwards must hold
    // nothing of the step that was taken back.
    QTest::newRow("an undo, then typing drops the redo")
        << QByteArray() << qsizetype(0) << Inputs{typed("ab"), undone(), typed("cd")};
}

// Each undo takes back as much in both, down to the text as loaded; each
// redo brings as much back again.
void tst_PaneUndo::stepsAsThePlainTextPanes()
{
    QFETCH(QByteArray, text);
    QFETCH(qsizetype, caret);
    QFETCH(Inputs, inputs);
    SideBySide panes;
    QVERIFY(QTest::qWaitForWindowActive(&panes.window));
    panes.load(text, caret);
    for (const Input &input : inputs) {
        // Both panes get the whole input before anything is compared; the steps themselves are
        // read afterwards by undoing.
        input(panes.memo);
        input(panes.view);
    }
    // Guards the row itself: were there nothing to undo, the loops below would not run and the
    // comparison would pass without having tested a step.
    QVERIFY(panes.memo->document()->isUndoAvailable());
    QCOMPARE(panes.model.wholeText(), panes.memo->wholeText());

    // Both lists begin with the text after the input and grow by one text per undo, then per redo.
    // Equal lists mean equal steps, not merely the same text at the end.
    QByteArrayList plainSteps{panes.memo->wholeText()};
    QByteArrayList ourSteps{panes.model.wholeText()};
    // The plain text edit sets the pace: as long as it has a step left, both panes get their key.
    // If the pane runs out sooner, its list repeats its last text and differs. The limit of 50
    // texts, shared by undo and redo, ends the loop should a key do nothing.
    const auto retrace = [&](QKeyCombination (*keyOf)(const QAbstractScrollArea *), bool (QTextDocument::*more)() const,
                             bool (TextModel::*ourMore)() const) {
        while ((panes.memo->document()->*more)() && plainSteps.size() < 50) {
            key(keyOf(panes.memo))(panes.memo);
            key(keyOf(panes.view))(panes.view);
            plainSteps << panes.memo->wholeText();
            ourSteps << panes.model.wholeText();
        }
        // Catches the opposite case, a pane with steps left over. A failure here returns from the
        // lambda alone, but QtTest still records it against the test.
        QVERIFY(!(panes.model.*ourMore)());
    };
    retrace(undoKeyOf, &QTextDocument::isUndoAvailable, &TextModel::canUndo);
    QCOMPARE(ourSteps, plainSteps);
    QCOMPARE(panes.model.wholeText(), text);
    // The redo texts are added to the same lists, so the last comparison covers the way down and
    // the way back.
    retrace(redoKeyOf, &QTextDocument::isRedoAvailable, &TextModel::canRedo);
    QCOMPARE(ourSteps, plainSteps);
}

void tst_PaneUndo::everyUndoAndRedoKeyReachesTheHistory_data()
{
    QTest::addColumn<QKeyCombination>("undo");
    QTest::addColumn<QKeyCombination>("redo");
    QTest::newRow("Alt+Backspace, Shift+Alt+Backspace") << undoKey << redoKey;
    QTest::newRow("Alt+Backspace, Ctrl+Shift+Z") << undoKey << (Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z);
    // the pane's own Ctrl+Z: in the main window its command comes first
    QTest::newRow("Ctrl+Z, Ctrl+Shift+Z") << (Qt::ControlModifier | Qt::Key_Z) << (Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z);
}

// Works on the pane alone; the plain text edit is there but gets no keys. The selection is
// compared as well as the text: undo must put the caret back at 2, where typing began, and redo at
// 4, after the typed letters.
void tst_PaneUndo::everyUndoAndRedoKeyReachesTheHistory()
{
    QFETCH(QKeyCombination, undo);
    QFETCH(QKeyCombination, redo);
    SideBySide panes;
    QVERIFY(QTest::qWaitForWindowActive(&panes.window));
    panes.load("ab", 2);
    typed("cd")(panes.view);
    key(undo)(panes.view);
    QCOMPARE(panes.model.wholeText(), QByteArray("ab"));
    QCOMPARE(panes.model.selection(), (TextSelection{2, 2}));
    key(redo)(panes.view);
    QCOMPARE(panes.model.wholeText(), QByteArray("abcd"));
    QCOMPARE(panes.model.selection(), (TextSelection{4, 4}));
}

// A plain text edit joins the typing that follows a paste or a drop to it;
// here the paste or the drop stays a step of its own, as the user made it.
void tst_PaneUndo::aPasteOrADropIsAStepOfItsOwn_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<QByteArray>("entered");
    QTest::newRow("paste") << pasted(QStringLiteral("XY")) << QByteArray("abXY");
    QTest::newRow("drop") << dropped(QStringLiteral("XY")) << QByteArray("abXY");
}

void tst_PaneUndo::aPasteOrADropIsAStepOfItsOwn()
{
    QFETCH(Input, input);
    QFETCH(QByteArray, entered);
    SideBySide panes;
    QVERIFY(QTest::qWaitForWindowActive(&panes.window));
    panes.load("ab", 2);
    input(panes.view);
    QCOMPARE(panes.model.wholeText(), entered);
    // Puts the caret after the entered text, so that "cd" is appended there whatever position or
    // selection the paste or drop left.
    key(Qt::Key_End)(panes.view);
    typed("cd")(panes.view);
    // The first undo may take "cd" and no more, the second the paste or drop. With nothing left
    // after that, the history held exactly two steps.
    key(undoKey)(panes.view);
    QCOMPARE(panes.model.wholeText(), entered);
    key(undoKey)(panes.view);
    QCOMPARE(panes.model.wholeText(), QByteArray("ab"));
    QVERIFY(!panes.model.canUndo());
}

void tst_PaneUndo::afterALoadThereIsNothingToUndo()
{
    SideBySide panes;
    QVERIFY(QTest::qWaitForWindowActive(&panes.window));
    panes.load("ab", 2);
    typed("cd")(panes.view);
    // Loads through the model while the typed "cd" is still in the history. If load kept that
    // step, the undo below would apply it to a text it does not belong to.
    panes.model.load("ef");
    key(undoKey)(panes.view);
    QCOMPARE(panes.model.wholeText(), QByteArray("ef"));
    QVERIFY(!panes.model.modified());
}

QTEST_MAIN(tst_PaneUndo)
#include "tst_PaneUndo.moc"
