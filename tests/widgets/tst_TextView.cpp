/*
 * Tests TextView, the pane that shows and edits a TextModel holding Windows-1250 bytes with CR LF
 * line breaks. One group of tests drives a single pane, set up by init, through keys, mouse,
 * clipboard and drops, and checks the model's text and selection. The other puts the pane next to
 * a PlainTextPane in SideBySide or in a window of its own, gives both the same input and demands
 * the same outcome. Positions in the model are byte offsets, while the plain pane counts
 * characters with a line break as one, so characterOf and positionOf translate between them.
 */
#include "support/NotRunHere.h"
#include "support/WidgetDriving.h"
#include "text/rules/CodePage.h"
#include "support/PlainTextPane.h"
#include "text/model/TextModel.h"
#include "text/view/LineCuts.h"
#include "text/view/TextView.h"

#include <QApplication>
#include <QClipboard>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStyleHints>
#include <QTextBlock>
#include <QTranslator>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

using Keys = QList<QKeyCombination>;
// what the user does to the pane, in one action
using Action = std::function<void(TextView &)>;
// Lets a data column hold an Action, since addColumn and QFETCH pass values through Qt's meta-type
// system.
Q_DECLARE_METATYPE(Action)

class tst_TextView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keysMoveSelectAndEdit_data();
    void keysMoveSelectAndEdit();
    void typedCharactersBecomeBytes_data();
    void typedCharactersBecomeBytes();
    void enterKeysTypeCrLf_data();
    void enterKeysTypeCrLf();
    void cutAndPasteGoThroughTheClipboardAsUnicode();
    void theClipboardKeepsTheTextAsItWasCopied_data();
    void theClipboardKeepsTheTextAsItWasCopied();
    void pastedTextBecomesBytes_data();
    void pastedTextBecomesBytes();
    void tabMovesTheFocusOnAndTypesNothing();
    void downStaysInAWrappedLineAndEndStopsAtItsRow();
    void pageDownScrollsTheCaretIntoView();
    void anEditedLineIsLaidOutAgain();
    void clickPlacesTheCaretAndShiftClickSelects();
    void doubleClickSelectsAWordAndATripleClickTheLine();
    void dragAfterADoubleClickSelectsWholeWords();
    void dragPastTheBottomScrollsAndSelects();
    void droppedTextEntersAsPastedTextDoes();
    void scrollBarsAreVerticalOnly();
    void wheelScrollsWithoutMovingTheCaret();
    void aLineOfMegabytesShowsAndEditsAtItsEnd();
    void aStretchTallerThanThePaneScrollsByRows();
    void theBarDraggedToItsEndShowsTheTextsEnd();
    void theWindowsEnabledShortcutsWinOverThePanesKeys();
    void theEditMenuIsThePlainTextPanesInQtsWords();
    void looksAsThePlainTextPane_data();
    void looksAsThePlainTextPane();
    void keysAsThePlainTextPane_data();
    void keysAsThePlainTextPane();
    void clicksAsThePlainTextPane_data();
    void clicksAsThePlainTextPane();
    void wordsAsThePlainTextPaneEverywhere_data();
    void wordsAsThePlainTextPaneEverywhere();
    void aLongWordIsOneWordAsInThePlainTextPane();
    void rowsAsThePlainTextPane_data();
    void rowsAsThePlainTextPane();
    void theBarCountsRowsAsThePlainTextPane_data();
    void theBarCountsRowsAsThePlainTextPane();
    void theTroughPagesAsThePlainTextPane_data();
    void theTroughPagesAsThePlainTextPane();
    void pagesAsThePlainTextPaneAtEveryHeight();
    void oneActionIsHeardOnceAndUndoesInOneStep_data();
    void oneActionIsHeardOnceAndUndoesInOneStep();

private:
    void press(const Keys &keys);

    // Owns view_ and next_ as its children. The view refers to the model, so the window has to be
    // destroyed first. Members are destroyed in reverse order of declaration, which would take the
    // model first; cleanup therefore resets both by hand in the right order.
    std::unique_ptr<QWidget> window_;
    std::unique_ptr<TextModel> model_;
    TextView *view_ = nullptr;
    QLineEdit *next_ = nullptr;
};

// Runs before each test and each data row. The pane starts with an empty model and the focus, in a
// window 400 by 300 pixels; several tests count on lines of 300 bytes wrapping at that width.
void tst_TextView::init()
{
    window_ = std::make_unique<QWidget>();
    model_ = std::make_unique<TextModel>();
    view_ = new TextView(*model_, window_.get());
    next_ = new QLineEdit(window_.get());
    auto *layout = new QVBoxLayout(window_.get());
    layout->addWidget(view_);
    layout->addWidget(next_);
    window_->resize(400, 300);
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    view_->setFocus();
}

// The clipboard belongs to the application and outlives the window, so it is emptied to keep one
// test's copy out of the next test's paste.
void tst_TextView::cleanup()
{
    window_.reset();
    model_.reset();
    QGuiApplication::clipboard()->clear();
}

// keyClick on a widget also goes through Qt's shortcut handling, unlike sendKeys further down,
// which hands the event straight to the pane. A letter key without Shift types its small letter.
void tst_TextView::press(const Keys &keys)
{
    for (const QKeyCombination key : keys)
        QTest::keyClick(view_, key.key(), key.keyboardModifiers());
}

// Each row gives a text, an empty selection at caret, the keys, and the text and both selection
// ends expected afterwards. All positions count bytes, so a CR LF takes two of them.
void tst_TextView::keysMoveSelectAndEdit_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qsizetype>("caret");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<qsizetype>("anchorAfter");
    QTest::addColumn<qsizetype>("caretAfter");

    const QByteArray lines("abcd\r\nef\r\nabcd");
    // From 1, before the CR, one step goes to 3, after the LF. Position 2 would split the pair,
    // and an edit there would leave a lone CR.
    QTest::newRow("Right passes a line break whole") << QByteArray("A\r\nB") << qsizetype(1) << Keys{Qt::Key_Right}
                                                    << QByteArray("A\r\nB") << qsizetype(3) << qsizetype(3);
    QTest::newRow("Left passes a line break whole") << QByteArray("A\r\nB") << qsizetype(3) << Keys{Qt::Key_Left}
                                                   << QByteArray("A\r\nB") << qsizetype(1) << qsizetype(1);
    QTest::newRow("Shift+Right selects") << QByteArray("AB") << qsizetype(0) << Keys{Qt::ShiftModifier | Qt::Key_Right, Qt::ShiftModifier | Qt::Key_Right}
                                         << QByteArray("AB") << qsizetype(0) << qsizetype(2);
    // The selection runs from 1 to 3 with the caret at 3. Left drops it and goes to 1, its start,
    // and not to 2, one step before the caret.
    QTest::newRow("Left ends a selection at its start") << QByteArray("ABC") << qsizetype(1)
                                                       << Keys{Qt::ShiftModifier | Qt::Key_Right, Qt::ShiftModifier | Qt::Key_Right, Qt::Key_Left}
                                                       << QByteArray("ABC") << qsizetype(1) << qsizetype(1);
    QTest::newRow("Home and End") << QByteArray("AB CD") << qsizetype(2) << Keys{Qt::Key_End} << QByteArray("AB CD")
                                  << qsizetype(5) << qsizetype(5);
    QTest::newRow("Shift+Home") << QByteArray("AB\r\nCD") << qsizetype(6) << Keys{Qt::ShiftModifier | Qt::Key_Home}
                                << QByteArray("AB\r\nCD") << qsizetype(6) << qsizetype(4);
    QTest::newRow("Ctrl+End and Ctrl+Shift+Home") << lines << qsizetype(1)
                                                  << Keys{Qt::ControlModifier | Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Home}
                                                  << lines << qsizetype(14) << qsizetype(0);
    // Column 3 does not exist in "ef", so the caret stops at its end, 8. The second Down returns
    // to the remembered column: 10 + 3 = 13.
    QTest::newRow("Down keeps the column over a short line") << lines << qsizetype(3) << Keys{Qt::Key_Down, Qt::Key_Down}
                                                            << lines << qsizetype(13) << qsizetype(13);
    QTest::newRow("Up from the first line stays") << lines << qsizetype(2) << Keys{Qt::Key_Up} << lines << qsizetype(2)
                                                  << qsizetype(2);
    // Two presses are needed to reach 4, because the comma is a stop of its own between the words.
    QTest::newRow("Ctrl+Right to the next word") << QByteArray("ab, cd") << qsizetype(0)
                                                 << Keys{Qt::ControlModifier | Qt::Key_Right, Qt::ControlModifier | Qt::Key_Right}
                                                 << QByteArray("ab, cd") << qsizetype(4) << qsizetype(4);
    QTest::newRow("Ctrl+Left to the word's start") << QByteArray("ab cd") << qsizetype(4) << Keys{Qt::ControlModifier | Qt::Key_Left}
                                                   << QByteArray("ab cd") << qsizetype(3) << qsizetype(3);
    QTest::newRow("Ctrl+A") << lines << qsizetype(2) << Keys{Qt::ControlModifier | Qt::Key_A} << lines << qsizetype(0)
                            << qsizetype(14);
    // Taking only the LF would leave "A\rB", so both bytes go in one press.
    QTest::newRow("Backspace takes a line break whole") << QByteArray("A\r\nB") << qsizetype(3) << Keys{Qt::Key_Backspace}
                                                       << QByteArray("AB") << qsizetype(1) << qsizetype(1);
    QTest::newRow("Delete") << QByteArray("AB") << qsizetype(0) << Keys{Qt::Key_Delete} << QByteArray("B") << qsizetype(0)
                            << qsizetype(0);
    // Only "cd" goes and the space before it stays, whereas Ctrl+Delete in the next row takes the
    // space after the word along with it.
    QTest::newRow("Ctrl+Backspace takes a word") << QByteArray("ab cd") << qsizetype(5)
                                                 << Keys{Qt::ControlModifier | Qt::Key_Backspace} << QByteArray("ab ")
                                                 << qsizetype(3) << qsizetype(3);
    QTest::newRow("Ctrl+Delete takes a word") << QByteArray("ab cd") << qsizetype(0)
                                              << Keys{Qt::ControlModifier | Qt::Key_Delete} << QByteArray("cd")
                                              << qsizetype(0) << qsizetype(0);
    // deleting to the line's end (Ctrl+K), which offscreen binds to no key: tests/desktop
    QTest::newRow("Backspace takes the selection") << QByteArray("ABC") << qsizetype(0)
                                                   << Keys{Qt::ShiftModifier | Qt::Key_Right, Qt::ShiftModifier | Qt::Key_Right, Qt::Key_Backspace}
                                                   << QByteArray("C") << qsizetype(0) << qsizetype(0);
    // Shift+Left selects "C" with the caret before it. The x replaces it, and the y has to follow
    // the x, not replace anything more.
    QTest::newRow("typing replaces the selection") << QByteArray("ABC") << qsizetype(3)
                                                   << Keys{Qt::ShiftModifier | Qt::Key_Left, Qt::Key_X, Qt::Key_Y}
                                                   << QByteArray("ABxy") << qsizetype(4) << qsizetype(4);
    // Letters typed one after another form one undo step, so a single Ctrl+Z removes both x and y.
    QTest::newRow("Ctrl+Z takes back a typed run") << QByteArray("AB") << qsizetype(2)
                                                   << Keys{Qt::Key_X, Qt::Key_Y, Qt::ControlModifier | Qt::Key_Z}
                                                   << QByteArray("AB") << qsizetype(2) << qsizetype(2);
    // Redo puts the caret after the restored letter, at 3, as it was when the letter had been
    // typed.
    QTest::newRow("Ctrl+Shift+Z brings it back") << QByteArray("AB") << qsizetype(2)
                                                 << Keys{Qt::Key_X, Qt::ControlModifier | Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z}
                                                 << QByteArray("ABx") << qsizetype(3) << qsizetype(3);
}

void tst_TextView::keysMoveSelectAndEdit()
{
    QFETCH(QByteArray, text);
    QFETCH(qsizetype, caret);
    QFETCH(Keys, keys);
    QFETCH(QByteArray, result);
    QFETCH(qsizetype, anchorAfter);
    QFETCH(qsizetype, caretAfter);
    model_->load(text);
    // load comes first, since a position can only be chosen in a text that is already there.
    model_->select({caret, caret});
    press(keys);
    QCOMPARE(model_->wholeText(), result);
    // Anchor and caret are compared one by one, so a selection made in the wrong direction fails
    // even if it covers the same bytes.
    QCOMPARE(model_->selection().anchor, anchorAfter);
    QCOMPARE(model_->selection().caret, caretAfter);
}

void tst_TextView::typedCharactersBecomeBytes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain letters") << QStringLiteral("Ala ma kota") << QByteArray("Ala ma kota");
    // One byte for each letter: ż is BF, ó is F3, ł is B3 and ć is E6.
    QTest::newRow("Polish letters") << QStringLiteral("żółć") << QByteArray("\xBF\xF3\xB3\xE6");
    QTest::newRow("euro sign") << QStringLiteral("€") << QByteArray("\x80");
    QTest::newRow("outside the code page") << QStringLiteral("aжb") << QByteArray("a?b");
    // This character takes two UTF-16 units but gives a single question mark. Converting unit by
    // unit would give two.
    QTest::newRow("outside and beyond U+FFFF") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
}

void tst_TextView::typedCharactersBecomeBytes()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, bytes);
    typeWidgetText(view_, typed);
    QCOMPARE(model_->wholeText(), bytes);
    // A freshly made model is unmodified, so the flag can only come from the typing.
    QVERIFY(model_->modified());
}

// Every Enter key types CR LF where the caret is, and typing goes on after it.
void tst_TextView::enterKeysTypeCrLf_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qsizetype>("caret");
    // The modifier counts here: Qt's own text edits take Shift+Enter as a line separator inside a
    // paragraph, while this pane must treat it as plain Enter.
    QTest::addColumn<QKeyCombination>("enter");
    QTest::addColumn<QString>("typedAfter");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<qsizetype>("caretAfter");
    const QKeyCombination shiftEnter(Qt::ShiftModifier, Qt::Key_Return);
    // The break goes in at 1 and takes two bytes, so the caret is at 3. In the rows that type a
    // letter afterwards, it ends at 4.
    QTest::newRow("Enter between letters") << QByteArray("AB") << qsizetype(1) << QKeyCombination(Qt::Key_Return)
                                           << QString() << QByteArray("A\r\nB") << qsizetype(3);
    QTest::newRow("Shift+Enter between letters") << QByteArray("AB") << qsizetype(1) << shiftEnter << QString()
                                                 << QByteArray("A\r\nB") << qsizetype(3);
    QTest::newRow("Enter, then a letter") << QByteArray("A") << qsizetype(1) << QKeyCombination(Qt::Key_Return)
                                          << QStringLiteral("B") << QByteArray("A\r\nB") << qsizetype(4);
    QTest::newRow("Shift+Enter, then a letter") << QByteArray("A") << qsizetype(1) << shiftEnter << QStringLiteral("B")
                                                << QByteArray("A\r\nB") << qsizetype(4);
    QTest::newRow("keypad Enter, then a letter") << QByteArray("A") << qsizetype(1)
                                                 << QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter) << QStringLiteral("B")
                                                 << QByteArray("A\r\nB") << qsizetype(4);
    QTest::newRow("Shift+keypad Enter, then a letter")
        << QByteArray("A") << qsizetype(1) << QKeyCombination(Qt::ShiftModifier | Qt::KeypadModifier, Qt::Key_Enter)
        << QStringLiteral("B") << QByteArray("A\r\nB") << qsizetype(4);
}

void tst_TextView::enterKeysTypeCrLf()
{
    QFETCH(QByteArray, text);
    QFETCH(qsizetype, caret);
    QFETCH(QKeyCombination, enter);
    QFETCH(QString, typedAfter);
    QFETCH(QByteArray, result);
    QFETCH(qsizetype, caretAfter);
    model_->load(text);
    model_->select({caret, caret});
    press({enter});
    typeWidgetText(view_, typedAfter);
    QCOMPARE(model_->wholeText(), result);
    // The extra parentheses keep the comma inside the braces from being read as a separator of the
    // macro's arguments.
    QCOMPARE(model_->selection(), (TextSelection{caretAfter, caretAfter}));
    QVERIFY(model_->modified());
}

void tst_TextView::cutAndPasteGoThroughTheClipboardAsUnicode()
{
    model_->load("\xBF\xF3\xB3\xE6\r\nx");
    // Select all, then cut. The clipboard gets Unicode with LF alone, though the model held
    // Windows-1250 bytes and CR LF.
    press({Qt::ControlModifier | Qt::Key_A, Qt::ControlModifier | Qt::Key_X});
    QCOMPARE(model_->wholeText(), QByteArray());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("żółć\nx"));
    QGuiApplication::clipboard()->setText(QStringLiteral("ą\nж"));
    press({Qt::ShiftModifier | Qt::Key_Insert});
    // The way back: ą becomes B9, the LF becomes CR LF and the Cyrillic letter, which the code
    // page lacks, becomes a question mark.
    QCOMPARE(model_->wholeText(), QByteArray("\xB9\r\n?"));
}

// Other programs take the text with the desktop's LF line breaks, and a
// paste brings back the text of the copy, whatever was edited or loaded since.
void tst_TextView::theClipboardKeepsTheTextAsItWasCopied_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("copy") << int(Qt::Key_C);
    QTest::newRow("cut") << int(Qt::Key_X);
}

void tst_TextView::theClipboardKeepsTheTextAsItWasCopied()
{
    QFETCH(int, command);
    model_->load("ab\r\n\xBF\xF3\xB3\xE6\r\n");
    press({Qt::ControlModifier | Qt::Key_End});
    typeWidgetText(view_, QStringLiteral("ą"));
    press({Qt::ControlModifier | Qt::Key_A, Qt::ControlModifier | Qt::Key(command)});
    // Made from the model's text at the moment of the command, with the letter typed at its end
    // included.
    const QString copied = QStringLiteral("ab\nżółć\ną");
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    typeWidgetText(view_, QStringLiteral("xyz"));
    // Both rows come to the same text by different ways: after a copy the typing replaces the
    // whole selection, after a cut it enters an empty text.
    QCOMPARE(model_->wholeText(), QByteArray("xyz"));
    // The clipboard must hold a text of its own. One that looked the selection up in the model
    // when asked would now give something else.
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    model_->load("inne");
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    press({Qt::ControlModifier | Qt::Key_V});
    // load left the caret at the start, so the paste enters before "inne". Its LF breaks are CR LF
    // again, and the Polish letters have the bytes they were copied from.
    QCOMPARE(model_->wholeText(), QByteArray("ab\r\n\xBF\xF3\xB3\xE6\r\n\xB9inne"));
}

void tst_TextView::pastedTextBecomesBytes_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QByteArray>("bytes");
    // LF, CR, CR LF, U+2028 and U+2029 each give one CR LF. The pair in the middle must count as
    // one break, not as two.
    QTest::newRow("line breaks of every kind") << QStringLiteral("a\nb\rc\r\nd\u2028e\u2029f")
                                               << QByteArray("a\r\nb\r\nc\r\nd\r\ne\r\nf");
    // The length is passed explicitly, since a string that ended at its first zero would be just
    // "a". The zero itself is no text and becomes a question mark.
    QTest::newRow("a zero character") << QString::fromUtf16(u"a\0b", 3) << QByteArray("a?b");
    // Four UTF-16 units make two characters and hence two question marks.
    QTest::newRow("beyond U+FFFF") << QStringLiteral("\U0001F600\U0001F600") << QByteArray("??");
    QTest::newRow("Polish and others") << QStringLiteral("łżж€") << QByteArray("\xB3\xBF?\x80");
    QTest::newRow("LF") << QStringLiteral("A\nB\n") << QByteArray("A\r\nB\r\n");
    QTest::newRow("CR LF") << QStringLiteral("A\r\nB") << QByteArray("A\r\nB");
    QTest::newRow("CR alone") << QStringLiteral("A\rB") << QByteArray("A\r\nB");
    QTest::newRow("line separator") << QStringLiteral("A\u2028B") << QByteArray("A\r\nB");
    QTest::newRow("zero character between letters") << QString::fromUtf16(u"A\0B", 3) << QByteArray("A?B");
    QTest::newRow("outside the code page") << QStringLiteral("A中B") << QByteArray("A?B");
    QTest::newRow("beyond U+FFFF between letters") << QStringLiteral("A\U0001F600\U0001F600B") << QByteArray("A??B");
    QTest::newRow("tab and Polish letters") << QStringLiteral("\tą") << QByteArray("\t\xB9");
}

void tst_TextView::pastedTextBecomesBytes()
{
    QFETCH(QString, pasted);
    QFETCH(QByteArray, bytes);
    QGuiApplication::clipboard()->setText(pasted);
    press({Qt::ControlModifier | Qt::Key_V});
    QCOMPARE(model_->wholeText(), bytes);
    QVERIFY(model_->modified());
}

void tst_TextView::tabMovesTheFocusOnAndTypesNothing()
{
    model_->load("AB");
    press({Qt::Key_Tab});
    // next_ was created after the pane in the same window, so it follows it in the order of focus.
    QVERIFY(next_->hasFocus());
    QCOMPARE(model_->wholeText(), QByteArray("AB"));
    QVERIFY(!model_->modified());
}

void tst_TextView::downStaysInAWrappedLineAndEndStopsAtItsRow()
{
    // 300 bytes with no line break, too wide for one row. The line is the only one, so a Down that
    // went by lines would have nowhere to go.
    model_->load(QByteArray("word ").repeated(60));
    press({Qt::Key_Down});
    const qsizetype second = model_->selection().caret;
    // The caret began at the row's left edge, so this is the start of the second row, still within
    // the same line.
    QVERIFY(second > 0 && second < model_->size());
    press({Qt::Key_Up, Qt::Key_End});
    const qsizetype rowEnd = model_->selection().caret;
    // End stops before the start of the second row, although no line break stands there. Going to
    // 300, the line's end, would be wrong as well.
    QVERIFY(rowEnd > 0 && rowEnd < second);
}

void tst_TextView::pageDownScrollsTheCaretIntoView()
{
    QByteArray text;
    for (int line = 0; line < 500; ++line)
        text += QByteArray::number(line) + "\r\n";
    // Each line is a short number and takes one row, so the bar's value can be compared with line
    // numbers.
    model_->load(text);
    press({Qt::Key_PageDown, Qt::Key_PageDown});
    const qsizetype line = model_->lineOf(model_->selection().caret);
    QVERIFY(line > 10);
    QVERIFY(view_->verticalScrollBar()->value() > 0);
    // The bar's value is the first row shown. If it passed the caret's line, the caret would be
    // above the view.
    QVERIFY(view_->verticalScrollBar()->value() <= line);
    press({Qt::ControlModifier | Qt::Key_End});
    QCOMPARE(model_->selection().caret, model_->size());
    // With more than 500 rows in all, the end can be in view only if the bar has gone far down.
    QVERIFY(view_->verticalScrollBar()->value() > 450);
    press({Qt::ControlModifier | Qt::Key_Home});
    QCOMPARE(view_->verticalScrollBar()->value(), 0);
}

void tst_TextView::anEditedLineIsLaidOutAgain()
{
    model_->load("ab\r\ncd");
    model_->select({4, 4});
    // The caret starts on the second line, "cd" from 4 to 6. The keys make the pane work with that
    // line's rows while it is still short.
    press({Qt::Key_Down, Qt::Key_Home});
    // The edit goes through the model and not through the pane's keys, so the pane learns of it
    // only as a listener.
    model_->replaceSelection(QByteArray("word ").repeated(60));
    model_->select({4, 4});
    press({Qt::Key_Down});
    // The old line ended at 4 + 2. Down gets beyond that only if the line, now over 300 bytes, has
    // been broken into rows anew; with its old layout there would be no second row.
    QVERIFY(model_->selection().caret > 4 + 2);
}

void tst_TextView::clickPlacesTheCaretAndShiftClickSelects()
{
    model_->load("first line\r\nsecond line");
    // At the pane's left edge, before the text's margin of 4 pixels, and in the first row: it
    // means the start of the text.
    const QPoint start(0, 6);
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, start);
    QCOMPARE(model_->selection().caret, 0);
    // One row's spacing further down is the second line. x = 300 lies beyond its last letter, so
    // the click counts as its end.
    const int below = 6 + view_->fontMetrics().lineSpacing();
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(300, below));
    QCOMPARE(model_->selection().anchor, 0);
    QCOMPARE(model_->selection().caret, model_->size());
    // a click inside the selection that drags nothing places the caret
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, start);
    // The click fell on the selection's own edge, where a press could also begin a drag of the
    // text. It has to end with both anchor and caret at 0.
    QCOMPARE(model_->selection(), TextSelection());
}

void tst_TextView::doubleClickSelectsAWordAndATripleClickTheLine()
{
    model_->load("one two three\r\nnext");
    // 4 pixels of margin and the width of "one t" lead to the boundary between t and w, inside
    // "two".
    const int x = 4 + view_->fontMetrics().horizontalAdvance(QStringLiteral("one t"));
    QTest::mouseDClick(view_->viewport(), Qt::LeftButton, {}, QPoint(x, 8));
    QCOMPARE(model_->selectedText(), QByteArray("two"));
    // A single click soon after a double one at the same place counts as the third. It takes the
    // line with its CR LF, so that deleting it would leave no empty line.
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, QPoint(x, 8));
    QCOMPARE(model_->selectedText(), QByteArray("one two three\r\n"));
}

// As in a plain text pane: held after a double click, the button drags the
// selection on by whole words, either way from the first word.
void tst_TextView::dragAfterADoubleClickSelectsWholeWords()
{
    model_->load("one two three four");
    QWidget *viewport = view_->viewport();
    // Turns a piece of the line's beginning into the point just after it. The 4 is the text's
    // margin, and y = 8 lies in the first row.
    const auto at = [&](const char *before) { return QPointF(4 + view_->fontMetrics().horizontalAdvance(QLatin1String(before)), 8); };
    // Built by hand so that the event carries the left button as held, which is what makes a move
    // a drag.
    const auto moveTo = [&](QPointF point) {
        QMouseEvent move(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    };
    QTest::mousePress(viewport, Qt::LeftButton, {}, at("one t").toPoint());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at("one t").toPoint());
    // Sent alone because mouseDClick also releases the button at the end, and the drag needs it
    // still down.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at("one t"), viewport->mapToGlobal(at("one t")), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &doubleClick);
    QCOMPARE(model_->selectedText(), QByteArray("two"));
    moveTo(at("one two thr"));
    QCOMPARE(model_->selectedText(), QByteArray("two three"));
    // "two" covers 4 to 7. Dragged to the right, the selection is anchored at the start of that
    // first word.
    QCOMPARE(model_->selection().anchor, 4);
    moveTo(at("o"));
    QCOMPARE(model_->selectedText(), QByteArray("one two"));
    // Dragged to the left, the anchor changes over to the word's other end, 7, so that "two" stays
    // selected whichever way the drag goes.
    QCOMPARE(model_->selection().anchor, 7);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at("o").toPoint());
    // a plain drag after it goes by characters again
    QTest::mousePress(viewport, Qt::LeftButton, {}, at("one two three f").toPoint());
    moveTo(at("one two three fou"));
    // The press is after the f, at 15, and the move ends after the u, at 17. Going by words would
    // have given "four".
    QCOMPARE(model_->selectedText(), QByteArray("ou"));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at("one two three fou").toPoint());
}

void tst_TextView::dragPastTheBottomScrollsAndSelects()
{
    QByteArray text;
    for (int line = 0; line < 500; ++line)
        text += QByteArray::number(line) + "\r\n";
    model_->load(text);
    QWidget *viewport = view_->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(0, 6));
    // One single move, 20 pixels below the pane. Further scrolling has to come from the pane
    // itself, as no more moves follow while the test waits.
    QMouseEvent beyond(QEvent::MouseMove, QPointF(20, viewport->height() + 20), viewport->mapToGlobal(QPointF(20, viewport->height() + 20)),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &beyond);
    QTRY_VERIFY(view_->verticalScrollBar()->value() > 3);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(20, viewport->height() - 1));
    // Read after the release, as the value at which the scrolling should have come to rest.
    const int scrolled = view_->verticalScrollBar()->value();
    QCOMPARE(model_->selection().anchor, 0);
    // The caret follows the scrolling: it stands below the first row shown, so the selection
    // reaches what has come into view.
    QVERIFY(model_->lineOf(model_->selection().caret) > scrolled);
    QTest::qWait(120);
    // After 120 ms the bar is where it was, so releasing the button also ended the pane's
    // scrolling on its own.
    QCOMPARE(view_->verticalScrollBar()->value(), scrolled);
}

void tst_TextView::droppedTextEntersAsPastedTextDoes()
{
    model_->load("one two");
    QMimeData dragged;
    dragged.setText(QStringLiteral("ż\nж"));
    // The width of "one " and the margin give the point before "two", position 4.
    const QPointF before(4 + view_->fontMetrics().horizontalAdvance(QStringLiteral("one ")), 8);
    QDragEnterEvent enter(before.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(view_->viewport(), &enter);
    // In a real drag, a pane that refused the enter event would get no drop at all.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(before, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(view_->viewport(), &drop);
    QCOMPARE(model_->wholeText(), QByteArray("one \xBF\r\n?two"));
    // The dropped text stays selected in its converted form: ż, CR LF and the question mark, four
    // bytes.
    QCOMPARE(model_->selectedText(), QByteArray("\xBF\r\n?"));
}

void tst_TextView::wheelScrollsWithoutMovingTheCaret()
{
    QByteArray text;
    for (int line = 0; line < 500; ++line)
        text += QByteArray::number(line) + "\r\n";
    model_->load(text);
    const QPointF at(20, 20);
    // An angle of -120 is one notch of an ordinary wheel, towards the text's end.
    QWheelEvent down(at, view_->viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view_->viewport(), &down);
    // Each line is one row here, so a notch moves the bar by as many rows as the desktop's setting
    // says.
    QCOMPARE(view_->verticalScrollBar()->value(), QApplication::wheelScrollLines());
    QCOMPARE(model_->selection().caret, 0);
}

void tst_TextView::scrollBarsAreVerticalOnly()
{
    QCOMPARE(view_->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(view_->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// Only the stretches seen are laid out: without them, each of these steps
// would lay out megabytes and the test would not end in its time.
void tst_TextView::aLineOfMegabytesShowsAndEditsAtItsEnd()
{
    // Six bytes repeated 2^20 times make about 6.3 million, all in one line.
    const QByteArray line = QByteArray("s\xB3owo ").repeated(1 << 20);
    model_->load("first\r\n" + line);
    QScrollBar *bar = view_->verticalScrollBar();
    press({Qt::ControlModifier | Qt::Key_End});
    QCOMPARE(model_->selection().caret, model_->size());
    // the long line's rows, estimated by its length where it is not laid out
    QVERIFY(bar->maximum() > 20 * line.size() / LineCuts::most);
    QCOMPARE(bar->value(), bar->maximum());
    typeWidgetText(view_, QStringLiteral("ż"));
    QVERIFY(model_->wholeText().endsWith("s\xB3owo \xBF"));
    // Two pages up from the end, Shift+End must stop at the end of its row, which is still far
    // from the end of the line.
    press({Qt::Key_PageUp, Qt::Key_PageUp, Qt::ShiftModifier | Qt::Key_End});
    QVERIFY(model_->selection().caret < model_->size());
    QVERIFY(!view_->grab().isNull());
    // Goes up in steps of a seventh of the range, from the bottom to almost the top. grab paints
    // the pane at each stop, so stretches in the middle of the line are laid out without those
    // before them.
    for (int value = bar->maximum(); value >= 0; value -= bar->maximum() / 7) {
        bar->setValue(value);
        QVERIFY(!view_->grab().isNull());
    }
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
    // The last stop leaves the bar within a few rows of the top, so the click falls on the long
    // line, which is number 1.
    QCOMPARE(model_->lineOf(model_->selection().caret), 1);
}

// The end of a text of many pages is laid out only once the view comes near
// it: the bar dragged there finds the range grown to the text's real end, and
// dragged on shows that end at the bottom, its last line wrapped in many rows.
void tst_TextView::theBarDraggedToItsEndShowsTheTextsEnd()
{
    QByteArray text;
    for (int line = 0; line < 500; ++line)
        text += QByteArray::number(line) + "\r\n";
    model_->load(text + QByteArray("s\xB3owo ").repeated(400));
    QScrollBar *bar = view_->verticalScrollBar();
    // Taken while the last line's rows are still an estimate from its length.
    const int estimated = bar->maximum();
    bar->setValue(bar->maximum());
    // Going near the end gets that line laid out, and its real number of rows proves larger. The
    // range may grow a little later, hence the waiting.
    QTRY_VERIFY(bar->maximum() > estimated);
    bar->setValue(bar->maximum());
    const QRect end = view_->characterRect(model_->size());
    QVERIFY(!end.isEmpty());
    // The end is at the bottom of the pane, give or take two rows: the view has not gone beyond
    // the text.
    QVERIFY(end.bottom() >= view_->viewport()->height() - 2 * end.height());
    // This is the line break after the last number. An empty rectangle means it is not in view, so
    // the long last line fills the pane by itself.
    QVERIFY(view_->characterRect(text.size() - 2).isEmpty());
}

// A long line's stretch is many rows, more than the pane shows: the caret,
// the wheel and the bar's arrows each reach every one of them.
void tst_TextView::aStretchTallerThanThePaneScrollsByRows()
{
    // About three stretches of LineCuts::most bytes in one line, words of six bytes each.
    model_->load(QByteArray("s\xB3owo ").repeated(3 * LineCuts::most / 6));
    // The last character of the first stretch is not in view at the start, so the stretch is
    // indeed taller than the pane.
    QVERIFY(view_->characterRect(LineCuts::most - 1).isEmpty());
    const QPointF topLeft(0, 8);
    // Goes on until the caret is well inside the second stretch, so the border between the two is
    // crossed as well. The limit of 1000 rows ends the loop if Down should stop moving the caret.
    for (int row = 0; model_->selection().caret < LineCuts::most + 100; ++row) {
        QVERIFY2(row < 1000, "the caret stopped going down");
        press({Qt::Key_Down});
        QVERIFY2(!view_->characterRect(model_->selection().caret).isEmpty(), "the caret went out of sight");
    }
    press({Qt::ControlModifier | Qt::Key_Home});
    QCOMPARE(view_->positionAt(topLeft), 0);

    const QPointF at(20, 20);
    QWheelEvent down(at, view_->viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view_->viewport(), &down);
    QCOMPARE(view_->verticalScrollBar()->value(), QApplication::wheelScrollLines());
    // The first position shown after one notch. It lies inside the first stretch, so the view
    // moved by rows and did not jump to the next stretch.
    const qsizetype afterWheel = view_->positionAt(topLeft);
    QVERIFY(afterWheel > 0 && afterWheel < LineCuts::most);
    // rowEdge with false gives the start of the position's row. The two being equal shows that the
    // point at the left edge means a row's start.
    QCOMPARE(view_->rowEdge(afterWheel, false), afterWheel);
    view_->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The arrow must move by one row exactly. The end of the old top row, plus one for the space
    // it breaks at, is a position in the next row, whose start is what should now be on top.
    QCOMPARE(view_->positionAt(topLeft), view_->rowEdge(view_->rowEdge(afterWheel, true) + 1, false));

    press({Qt::ControlModifier | Qt::Key_End});
    const QRect end = view_->characterRect(model_->size());
    QVERIFY(!end.isEmpty());
    QVERIFY(end.bottom() >= view_->viewport()->height() - 2 * end.height());
    // The bar's end and the view's end agree even though the line was laid out piece by piece.
    QCOMPARE(view_->verticalScrollBar()->value(), view_->verticalScrollBar()->maximum());
}

void tst_TextView::theWindowsEnabledShortcutsWinOverThePanesKeys()
{
    model_->load("AB");
    model_->select({2, 2});
    // An action added to the window, as a menu command would be. Its shortcut is the pane's own
    // undo key.
    auto *command = new QAction(window_.get());
    command->setShortcut(Qt::ControlModifier | Qt::Key_Z);
    window_->addAction(command);
    QSignalSpy ran(command, &QAction::triggered);
    // a shortcut that is no window's command gives way to the pane's key
    auto *other = new QShortcut(Qt::ControlModifier | Qt::Key_A, window_.get());
    QSignalSpy otherRan(other, &QShortcut::activated);
    press({Qt::Key_X, Qt::ControlModifier | Qt::Key_Z});
    QCOMPARE(ran.size(), 1);
    // The action took Ctrl+Z, so the pane has not undone the x.
    QCOMPARE(model_->wholeText(), QByteArray("ABx"));
    command->setEnabled(false);
    press({Qt::ControlModifier | Qt::Key_Z, Qt::ControlModifier | Qt::Key_A});
    // With the action disabled, the same key reaches the pane and removes the x. Ctrl+A then
    // selects both remaining letters, and the other shortcut stays silent.
    QCOMPARE(model_->wholeText(), QByteArray("AB"));
    QCOMPARE(model_->selection(), (TextSelection{0, 2}));
    QCOMPARE(otherRan.size(), 0);
}

void tst_TextView::theEditMenuIsThePlainTextPanesInQtsWords()
{
    QTranslator polish;
    // Without the translation both menus would be in English and would still agree, so the test is
    // left out instead of passing for nothing.
    if (!polish.load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QT_NOT_RUN_HERE("Qt's Polish words are not installed");
    // Installed before either menu is made, because the entries get their words at creation.
    QApplication::installTranslator(&polish);
    // Lists a menu's entries in order and marks the disabled ones; separators appear as empty
    // strings, so their places are compared too. The menus belong to the caller, hence the delete.
    const auto entries = [](QMenu *menu) {
        QStringList shown;
        for (const QAction *action : menu->actions())
            shown << action->text() + (action->isEnabled() ? "" : " (off)");
        delete menu;
        return shown;
    };
    QPlainTextEdit plain(QStringLiteral("ab cd"));
    model_->load("ab cd");
    QTextCursor cursor = plain.textCursor();
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    plain.setTextCursor(cursor);
    // The same characters are selected in both, and the clipboard holds text, so the entries that
    // depend on a selection or on something to paste are in the same state.
    model_->select({1, 3});
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    const QStringList expected = entries(plain.createStandardContextMenu());
    // Shows that the translation is in force; the tab separates the entry's words from its
    // shortcut.
    QVERIFY(expected.contains(QStringLiteral("Zaznacz wszystko\tCtrl+A")));
    QCOMPARE(entries(view_->createStandardContextMenu()), expected);
    QApplication::removeTranslator(&polish);
}

// Sizes are in pixels, so the result does not depend on the screen's resolution. The second font
// has every decoration at once, as each of them is drawn separately.
void tst_TextView::looksAsThePlainTextPane_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QColor>("colour");
    QFont plain(QStringLiteral("DejaVu Sans"));
    plain.setPixelSize(13);
    QFont decorated(QStringLiteral("DejaVu Serif"));
    decorated.setPixelSize(19);
    decorated.setBold(true);
    decorated.setItalic(true);
    decorated.setUnderline(true);
    decorated.setStrikeOut(true);
    QTest::newRow("plain") << plain << QColor(Qt::black);
    QTest::newRow("bold, italic, underlined, struck out, coloured") << decorated << QColor(0x80, 0, 0x40);
}

// Both panes side by side with the same text, font, colour and size: the
// same pixels, without the focus and with it and a selection across a line
// break, but for the scroll bar's handle, which counts wrapped rows in the
// plain text pane and lines in ours.
void tst_TextView::looksAsThePlainTextPane()
{
    QFETCH(QFont, font);
    QFETCH(QColor, colour);
    // The first line holds Polish letters and is long enough to wrap at 260 pixels. An empty line
    // follows, which has a height but nothing to draw.
    QByteArray text = "Za\xBF\xF3\xB3\xE6 g\xEA\x9C l\xB9 ja\x9F\xF1, " + QByteArray("a line long enough to wrap ").repeated(2)
                      + "\r\n\r\nthe third line\r\n";
    // more than the panes show, so that they scroll
    for (int line = 0; line < 20; ++line)
        text += "line " + QByteArray::number(line) + "\r\n";
    TextModel model;
    QWidget window;
    auto *memo = new PlainTextPane(&window);
    auto *view = new TextView(model, &window);
    // Holds the focus while neither pane should have it.
    auto *focus = new QLineEdit(&window);
    auto *layout = new QHBoxLayout(&window);
    // The casts give both pointers one common type, which a loop over a braced list needs.
    for (QWidget *pane : {static_cast<QWidget *>(memo), static_cast<QWidget *>(view)}) {
        pane->setFixedSize(260, 180);
        layout->addWidget(pane);
    }
    layout->addWidget(focus);
    memo->setPaneFont(font);
    QPalette colours = memo->palette();
    colours.setColor(QPalette::Text, colour);
    memo->setPalette(colours);
    view->setPaneFont(font);
    view->setTextColour(colour);
    // The plain pane takes Unicode, the model takes the bytes themselves.
    memo->setPlainText(codepage::toUnicode(text));
    model.load(text);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    const QScrollBar *scrollBar = view->verticalScrollBar();
    // The bar's rectangle in the view's own coordinates. Both panes have the same size, so it
    // marks the same pixels in either picture.
    const QRect bar = scrollBar->geometry().translated(scrollBar->parentWidget()->mapTo(view, QPoint()));
    // each pane grabbed with the focus its own or neither's
    const auto differingPixels = [&](bool focused) {
        // The focus is given just before each picture, because the two panes cannot have it at the
        // same time.
        const auto grab = [&](QWidget *pane) {
            (focused ? pane : focus)->setFocus();
            return pane->grab().toImage();
        };
        const QImage expected = grab(memo);
        const QImage actual = grab(view);
        int count = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                count += !bar.contains(x, y) && actual.pixel(x, y) != expected.pixel(x, y);
        return count;
    };
    QCOMPARE(differingPixels(false), 0);

    const qsizetype start = 3;
    // Just after "thi", so the selection covers an empty line too and ends inside a word.
    const qsizetype end = text.indexOf("third") + 3;
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(int(start));
    // two line breaks before: two characters fewer than bytes
    cursor.setPosition(int(end - 2), QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    // The same selection in bytes, with the same direction as the cursor's, since the caret is
    // part of the picture.
    model.select({start, end});
    QCOMPARE(differingPixels(true), 0);

    // scrolled, the top row shows at the view's edge, not below the margin
    for (QAbstractScrollArea *pane : {static_cast<QAbstractScrollArea *>(memo), static_cast<QAbstractScrollArea *>(view)}) {
        // Three presses of the bar's arrow in each pane, which move by rows and so bring both to
        // the same place although the bars may count differently.
        for (int row = 0; row < 3; ++row)
            pane->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    QCOMPARE(differingPixels(true), 0);
}

namespace {

// What a key leaves in a pane: its text, its selection in bytes, the
// first position the pane shows and whether each key was taken.
struct KeyOutcome
{
    QByteArray text;
    qsizetype anchor = 0;
    qsizetype caret = 0;
    qsizetype top = 0;
    QList<bool> taken;
};

// From a byte position in the model to the character position of a text document, where a line
// break is one character. In "A\r\nB" the B is at byte 3, with one break before it, so at
// character 2. The position must not lie between CR and LF.
qsizetype characterOf(const QByteArray &text, qsizetype position)
{
    return position - text.left(position).count("\r\n");
}

// The reverse of characterOf: it walks from the start, two bytes for a CR LF and one for anything
// else, so character 2 of "A\r\nB" gives 3. The character must lie within the text, as the walk
// does not stop at its end.
qsizetype positionOf(const QByteArray &text, qsizetype character)
{
    qsizetype position = 0;
    for (qsizetype seen = 0; seen < character; ++seen)
        position += text.mid(position, 2) == "\r\n" ? 2 : 1;
    return position;
}

// The keys sent straight to the pane, so that a key it leaves untaken is seen.
QList<bool> sendKeys(QWidget *pane, const Keys &keys)
{
    QList<bool> taken;
    for (const QKeyCombination key : keys) {
        // The event carries no text, so this serves for command keys and not for typing letters.
        QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
        QApplication::sendEvent(pane, &press);
        // An event starts out accepted, and a widget that has no use for the key marks it ignored.
        taken << press.isAccepted();
    }
    return taken;
}

// a point in the pane's first row, on its first character's left half
const QPoint firstShown(5, 6);

// The pane and a plain text edit side by side, of one size and font, each
// holding text.
struct SideBySide
{
    // Texts are loaded after size and font are settled. The panes have fixed sizes, so both wrap
    // at the same width whatever the layout would give them.
    explicit SideBySide(const QByteArray &text, QSize size = {300, 200})
        : memo(new PlainTextPane(&window))
        , view(new TextView(model, &window))
    {
        auto *layout = new QHBoxLayout(&window);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(13);
        for (QWidget *pane : {static_cast<QWidget *>(memo), static_cast<QWidget *>(view)}) {
            pane->setFixedSize(size);
            layout->addWidget(pane);
        }
        memo->setPaneFont(font);
        view->setPaneFont(font);
        window.show();
        memo->setPlainText(codepage::toUnicode(text));
        model.load(text);
    }

    // Declared before the window so that it is destroyed after it: the view, a child of the
    // window, refers to this model to the end.
    TextModel model;
    QWidget window;
    PlainTextPane *memo;
    TextView *view;
};

} // namespace

void tst_TextView::keysAsThePlainTextPane_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qsizetype>("caret");
    QTest::addColumn<Keys>("keys");
    // A plain text edit ignores Ctrl+Up and Ctrl+Down, where an editor scrolls
    // the view by a row and leaves the caret: in these rows the sound answer
    // is the plain text edit's view moved this many rows by its bar's arrows.
    QTest::addColumn<int>("rowsScrolled");

    // The first line is 71 bytes long and wraps at the panes' width. "short" begins at 73, an
    // empty line follows, and the last line begins at 82.
    const QByteArray lines = "one two three four five six seven eight nine ten eleven twelve thirteen\r\nshort\r\n\r\nthe last line";
    const QByteArray xs(300, 'X');
    QByteArray many;
    for (int line = 0; line < 60; ++line)
        many += "line " + QByteArray::number(line) + "\r\n";
    const Keys ctrlRight{Qt::ControlModifier | Qt::Key_Right};
    QTest::newRow("End on a row broken at a space") << lines << qsizetype(0) << Keys{Qt::Key_End} << 0;
    QTest::newRow("Shift+End on a row broken at a space") << lines << qsizetype(0) << Keys{Qt::ShiftModifier | Qt::Key_End} << 0;
    QTest::newRow("Home on the second row of a line") << lines << qsizetype(60) << Keys{Qt::Key_Home} << 0;
    QTest::newRow("End on the last row of a line") << lines << qsizetype(60) << Keys{Qt::Key_End} << 0;
    // A row broken inside a word has no space at its end, so the position after its last letter is
    // also the start of the next row. End has to settle this as the plain text edit does.
    QTest::newRow("End on a row broken inside a word") << xs << qsizetype(3) << Keys{Qt::Key_End} << 0;
    QTest::newRow("Shift+End on a row broken inside a word") << xs << qsizetype(0) << Keys{Qt::ShiftModifier | Qt::Key_End} << 0;
    QTest::newRow("End twice, inside a word") << xs << qsizetype(0) << Keys{Qt::Key_End, Qt::Key_End} << 0;
    QTest::newRow("Home after End, inside a word") << xs << qsizetype(10) << Keys{Qt::Key_End, Qt::Key_Home} << 0;
    QTest::newRow("Down then End, inside a word") << xs << qsizetype(10) << Keys{Qt::Key_Down, Qt::Key_End} << 0;
    // a line longer than the pane lays out at once: rows about its first 4 KiB
    const QByteArray longWord(LineCuts::most + 100, 'X');
    const QByteArray longWords = QByteArray("wyraz ").repeated(1500);
    // The caret starts just before the length at which the pane cuts a long line into stretches,
    // so the row about the cut must come out as if there were none.
    QTest::newRow("End past 4 KiB of one word") << longWord << LineCuts::most - 1 << Keys{Qt::Key_End} << 0;
    QTest::newRow("End, Home and Down past 4 KiB of words")
        << longWords << LineCuts::most - 20 << Keys{Qt::Key_End, Qt::Key_Home, Qt::Key_Down, Qt::Key_Down} << 0;
    QTest::newRow("Shift+End past 4 KiB of words") << longWords << LineCuts::most - 2 << Keys{Qt::ShiftModifier | Qt::Key_End} << 0;
    QTest::newRow("Ctrl+Right by words and across a line break") << lines << qsizetype(60) << ctrlRight + ctrlRight + ctrlRight << 0;
    QTest::newRow("Ctrl+Left by words and across a line break")
        << lines << qsizetype(77) << Keys{Qt::ControlModifier | Qt::Key_Left, Qt::ControlModifier | Qt::Key_Left, Qt::ControlModifier | Qt::Key_Left} << 0;
    QTest::newRow("Ctrl+Backspace and Ctrl+Delete")
        << lines << qsizetype(10) << Keys{Qt::ControlModifier | Qt::Key_Backspace, Qt::ControlModifier | Qt::Key_Delete} << 0;
    QTest::newRow("Ctrl+Down scrolls and leaves the caret") << many << qsizetype(0)
                                                           << Keys{Qt::ControlModifier | Qt::Key_Down, Qt::ControlModifier | Qt::Key_Down} << 2;
    // Three rows down and one up leave the view two rows from the top.
    QTest::newRow("Ctrl+Up scrolls back") << many << qsizetype(0)
                                          << Keys{Qt::ControlModifier | Qt::Key_Down, Qt::ControlModifier | Qt::Key_Down,
                                                  Qt::ControlModifier | Qt::Key_Down, Qt::ControlModifier | Qt::Key_Up} << 2;
    // The view cannot go higher, but a number other than 0 is needed to say that the key is
    // expected to be taken. One step up moves the plain pane's bar nowhere either.
    QTest::newRow("Ctrl+Up at the top does nothing") << many << qsizetype(8) << Keys{Qt::ControlModifier | Qt::Key_Up} << -1;
    QTest::newRow("Ctrl+Down in a wrapped line scrolls by a row") << xs + "\r\n" + many << qsizetype(0)
                                                                  << Keys{Qt::ControlModifier | Qt::Key_Down} << 1;
    QTest::newRow("PgDn") << many << qsizetype(0) << Keys{Qt::Key_PageDown} << 0;
    QTest::newRow("PgDn twice") << many << qsizetype(0) << Keys{Qt::Key_PageDown, Qt::Key_PageDown} << 0;
    QTest::newRow("PgUp after PgDn twice") << many << qsizetype(0) << Keys{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp} << 0;
    QTest::newRow("PgDn in wrapped lines") << xs + "\r\n" + xs + "\r\n" + many << qsizetype(0) << Keys{Qt::Key_PageDown} << 0;
    // A caret in the middle of the text makes both panes scroll to it first, so the page is turned
    // from a view that is not at the top.
    const qsizetype line30 = many.indexOf("line 30");
    QTest::newRow("PgDn from a scrolled view") << many << line30 + 3 << Keys{Qt::Key_PageDown} << 0;
    QTest::newRow("PgUp from a scrolled view") << many << line30 + 3 << Keys{Qt::Key_PageUp} << 0;
    QTest::newRow("PgDn near the end, then at it") << many << many.indexOf("line 50") << Keys{Qt::Key_PageDown, Qt::Key_PageDown} << 0;
    QTest::newRow("PgUp at the top goes to the first row") << many << qsizetype(10) << Keys{Qt::Key_PageUp} << 0;
    QTest::newRow("Shift+PgDn selects a page") << many << qsizetype(3) << Keys{Qt::ShiftModifier | Qt::Key_PageDown} << 0;
    // The Down in between must make the later page keys count from the caret's new place, not from
    // where the first page began.
    QTest::newRow("Down between page keys starts a new run")
        << many << qsizetype(0) << Keys{Qt::Key_PageDown, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_PageUp} << 0;
    QTest::newRow("PgDn and PgUp in one long wrapped line")
        << QByteArray("word ").repeated(600) << qsizetype(7) << Keys{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp} << 0;
    // Here the expected answer is the plain pane's own, including whether it takes the key at all.
    QTest::newRow("Ctrl+PgDn is left to others") << many << qsizetype(0) << Keys{Qt::ControlModifier | Qt::Key_PageDown} << 0;
    QTest::newRow("Ctrl+PgUp is left to others") << many << qsizetype(8) << Keys{Qt::ControlModifier | Qt::Key_PageUp} << 0;
}

// The pane and a plain text edit side by side, of one size and font, each
// given the same text, caret and keys, end alike.
void tst_TextView::keysAsThePlainTextPane()
{
    QFETCH(QByteArray, text);
    QFETCH(qsizetype, caret);
    QFETCH(Keys, keys);
    QFETCH(int, rowsScrolled);
    SideBySide panes(text);
    QVERIFY(QTest::qWaitForWindowActive(&panes.window));
    PlainTextPane *memo = panes.memo;
    TextView *view = panes.view;
    TextModel &model = panes.model;
    QTextCursor cursor = memo->textCursor();
    // The caret is given in bytes and has to be turned into characters for the cursor.
    cursor.setPosition(int(characterOf(text, caret)));
    memo->setTextCursor(cursor);
    model.select({caret, caret});

    KeyOutcome plain;
    plain.taken = sendKeys(memo, keys);
    if (rowsScrolled != 0) {
        for (int row = 0; row < std::abs(rowsScrolled); ++row)
            memo->verticalScrollBar()->triggerAction(rowsScrolled > 0 ? QAbstractSlider::SliderSingleStepAdd
                                                                      : QAbstractSlider::SliderSingleStepSub);
        // The plain pane ignored these keys, but ours is expected to take each of them.
        plain.taken.fill(true);
    }
    plain.text = memo->wholeText();
    // Translated through the text as it is after the keys, since deleting may have changed the
    // offsets.
    plain.anchor = positionOf(plain.text, memo->textCursor().anchor());
    plain.caret = positionOf(plain.text, memo->textCursor().position());
    plain.top = positionOf(plain.text, memo->cursorForPosition(firstShown).position());
    KeyOutcome ours;
    ours.taken = sendKeys(view, keys);
    ours.text = model.wholeText();
    ours.anchor = model.selection().anchor;
    ours.caret = model.selection().caret;
    // Compared by what stands in the top row, not by the bars' values, which need not agree before
    // all lines have been laid out.
    ours.top = view->positionAt(firstShown);

    QCOMPARE(ours.text, plain.text);
    QCOMPARE(ours.anchor, plain.anchor);
    QCOMPARE(ours.caret, plain.caret);
    QCOMPARE(ours.top, plain.top);
    QCOMPARE(ours.taken, plain.taken);
}

void tst_TextView::clicksAsThePlainTextPane_data()
{
    QTest::addColumn<QByteArray>("text");
    // the click falls on the first row, on the character after this
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("triple");

    const QByteArray lines = "one two, three\r\nthe next line";
    // The literals are split because a hex escape takes in all hex digits that follow it: the d
    // after \x9F would otherwise become part of the number.
    const QByteArray polish = "\xBF\xF3\xB3w i \x9F" "d\x9F" "b\xB3o\r\nnext";
    QTest::newRow("double click on a word") << lines << QStringLiteral("one t") << false;
    QTest::newRow("double click on a space") << lines << QStringLiteral("one") << false;
    // Spaces between words, hit in their middle and at the last one, where it must be settled
    // which side the double click takes.
    QTest::newRow("double click in spaces after a word") << QByteArray("ab    cd") << QStringLiteral("ab  ") << false;
    QTest::newRow("double click on spaces' last") << QByteArray("ab    cd") << QStringLiteral("ab    ") << false;
    QTest::newRow("double click on a comma") << lines << QStringLiteral("one two") << false;
    QTest::newRow("double click in spaces after dots") << QByteArray("ab .. cd") << QStringLiteral("ab ..") << false;
    QTest::newRow("double click on a word before a comma") << lines << QStringLiteral("one tw") << false;
    QTest::newRow("double click on Polish letters") << polish << QStringLiteral("żółw i źd") << false;
    // The spaces added to the line's own text only serve to measure a point beyond its last
    // letter.
    QTest::newRow("double click past the line's end") << lines << QStringLiteral("one two, three    ") << false;
    QTest::newRow("triple click") << lines << QStringLiteral("one t") << true;
    QTest::newRow("triple click on the last line") << QByteArray("one") << QStringLiteral("o") << true;
    QTest::newRow("triple click on a wrapped line") << QByteArray("word ").repeated(30) + "\r\nnext" << QStringLiteral("wo") << true;
}

void tst_TextView::clicksAsThePlainTextPane()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, before);
    QFETCH(bool, triple);
    SideBySide panes(text);
    QVERIFY(QTest::qWaitForWindowActive(&panes.window));
    const auto click = [&](QAbstractScrollArea *pane) {
        // Margin, then the width of the text before, then one pixel more, to be on the next
        // character and not on the boundary.
        const QPoint at(4 + pane->fontMetrics().horizontalAdvance(before) + 1, 8);
        QTest::mouseDClick(pane->viewport(), Qt::LeftButton, {}, at);
        if (triple)
            QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, at);
    };
    click(panes.memo);
    click(panes.view);
    const SelectedRange plain = panes.memo->selection();
    // Only the range is compared, not which of its ends is the caret.
    QCOMPARE(panes.model.selection().start(), plain.start);
    QCOMPARE(panes.model.selection().end(), plain.end);
}

void tst_TextView::wordsAsThePlainTextPaneEverywhere_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("quotation marks, dashes, an ellipsis and signs")
        << QByteArray("Ala \x84ma\x94 kota, \xABpsa\xBB \x97 i\x85 ryb\xEA; x\x96y (z) \"q\" 'r' \x93w\x94 \x91s\x92 a_b 1.5 ?! \xA7 2\xB0 \x80");
    // Tabs, no-break spaces, vertical tabs and form feeds, next to words and to line breaks. The
    // literal is split before the c, which is a hex digit and would join the escape.
    QTest::newRow("spaces of every kind and line breaks")
        << QByteArray("  a \t b\xA0\xA0" "c\x0B d\x0C\x0C e  \r\n  f,  \r\n\r\n--g");
}

// At every position: Ctrl with Left, Right, Backspace or Delete, and a
// double click on every character, as in a plain text edit.
void tst_TextView::wordsAsThePlainTextPaneEverywhere()
{
    QFETCH(QByteArray, text);
    SideBySide panes(text);
    QVERIFY(QTest::qWaitForWindowActive(&panes.window));
    const Keys keys{Qt::ControlModifier | Qt::Key_Left, Qt::ControlModifier | Qt::Key_Right,
                    Qt::ControlModifier | Qt::Key_Backspace, Qt::ControlModifier | Qt::Key_Delete};
    // Keeps the original text for stepping through positions, because the pane's own model is
    // changed by the deleting keys. nextPosition goes over a CR LF in one step, so no test starts
    // inside one.
    TextModel unedited;
    unedited.load(text);
    for (qsizetype position = 0; position <= text.size(); position = unedited.nextPosition(position)) {
        for (const QKeyCombination key : keys) {
            // Text and caret are set anew for each key, so that each starts from the same state
            // and a failure points to one key at one position.
            panes.memo->loadText(text);
            panes.model.load(text);
            QTextCursor cursor = panes.memo->textCursor();
            cursor.setPosition(int(characterOf(text, position)));
            panes.memo->setTextCursor(cursor);
            panes.model.select({position, position});
            sendKeys(panes.memo, {key});
            sendKeys(panes.view, {key});
            const QByteArray plainText = panes.memo->wholeText();
            const qsizetype plainCaret = positionOf(plainText, panes.memo->textCursor().position());
            // Names the key and the position, which a bare failure inside two loops would not
            // tell.
            const QString at = QStringLiteral("%1 at %2").arg(QKeySequence(key).toString()).arg(position);
            QVERIFY2(panes.model.wholeText() == plainText && panes.model.selection().caret == plainCaret, qPrintable(at));
        }
        // The position after the last byte is tested as well. The loop is left here, before asking
        // for a position beyond it.
        if (position == text.size())
            break;
    }
    // each double click apart from the one before, not a triple click
    QStyleHints *hints = QGuiApplication::styleHints();
    const int interval = hints->mouseDoubleClickInterval();
    // With one millisecond allowed between clicks and a wait of two after each pair, a double
    // click cannot join the one before it. The old interval is restored at the end, as it holds
    // for the whole application.
    hints->setMouseDoubleClickInterval(1);
    panes.memo->loadText(text);
    panes.model.load(text);
    for (qsizetype position = 0; position < text.size(); position = unedited.nextPosition(position)) {
        // Taken from our pane and used for both, which works because the rows stand at the same
        // places in each.
        const QPoint at = panes.view->characterRect(position).center();
        QTest::mouseDClick(panes.memo->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(panes.view->viewport(), Qt::LeftButton, {}, at);
        QTest::qWait(2);
        const SelectedRange plain = panes.memo->selection();
        const QString clicked = QStringLiteral("a double click at %1").arg(position);
        QVERIFY2(panes.model.selection().start() == plain.start && panes.model.selection().end() == plain.end, qPrintable(clicked));
    }
    hints->setMouseDoubleClickInterval(interval);
}

// In a word longer than the stretches a long line is laid out in, the word
// keys and a double click take the whole word, and the double click leaves
// the view where it is.
void tst_TextView::aLongWordIsOneWordAsInThePlainTextPane()
{
    // The word alone fills three stretches, with a short word on either side to show where it must
    // end.
    const QByteArray text = "one " + QByteArray(3 * LineCuts::most, 'w') + " two";
    SideBySide panes(text);
    QVERIFY(QTest::qWaitForWindowActive(&panes.window));
    // In the fourth row, 50 pixels from the left: well inside the long word and away from the
    // short one before it.
    const QPoint inTheWord(50, 8 + 3 * panes.view->fontMetrics().lineSpacing());
    QTest::mouseDClick(panes.memo->viewport(), Qt::LeftButton, {}, inTheWord);
    QTest::mouseDClick(panes.view->viewport(), Qt::LeftButton, {}, inTheWord);
    QCOMPARE(panes.model.selection().start(), panes.memo->selection().start);
    QCOMPARE(panes.model.selection().end(), panes.memo->selection().end);
    // The word's end lies far below the view. Selecting it puts the caret there, yet the pane must
    // not scroll to it.
    QCOMPARE(panes.view->positionAt(firstShown), positionOf(text, panes.memo->cursorForPosition(firstShown).position()));

    // From the start: to the long word at 4, on to "two", back to 4, back to 0, again to 4 and to
    // "two". Ctrl+Backspace then removes the long word and the space after it, which leaves "one
    // two".
    const Keys keys{Qt::ControlModifier | Qt::Key_Right, Qt::ControlModifier | Qt::Key_Right, Qt::ControlModifier | Qt::Key_Left,
                    Qt::ControlModifier | Qt::Key_Left, Qt::ControlModifier | Qt::Key_Right, Qt::ControlModifier | Qt::Key_Right,
                    Qt::ControlModifier | Qt::Key_Backspace};
    panes.memo->moveCursor(QTextCursor::Start);
    panes.model.select({0, 0});
    for (const QKeyCombination key : keys) {
        sendKeys(panes.memo, {key});
        sendKeys(panes.view, {key});
        const QByteArray plainText = panes.memo->wholeText();
        QCOMPARE(panes.model.wholeText(), plainText);
        QCOMPARE(panes.model.selection().caret, positionOf(plainText, panes.memo->textCursor().position()));
    }
    QCOMPARE(panes.model.wholeText(), QByteArray("one two"));
}

void tst_TextView::rowsAsThePlainTextPane_data()
{
    QTest::addColumn<QByteArray>("text");

    QByteArray paragraph;
    for (int word = 0; paragraph.size() < 3000; ++word)
        paragraph += "wyraz" + QByteArray::number(word) + " ";
    QByteArray longWords;
    // Eight words of 20 to 139 letters, from some that fit in a row to some that must be broken
    // inside.
    for (int length = 20; length < 140; length += 17)
        longWords += QByteArray(length, char('a' + length % 26)) + " ";
    QTest::newRow("a paragraph of words") << paragraph;
    QTest::newRow("words longer than a row") << longWords;
    QTest::newRow("one word of 300 letters") << QByteArray(300, 'X');
    QTest::newRow("a word longer than a row between words") << "one two " + QByteArray(100, 'w') + " three four five six";
    // 80 spaces in a run do not fit beside "ab" in one row, so this shows what becomes of spaces
    // at a row's end.
    QTest::newRow("spaces where a row breaks") << QByteArray("ab") + QByteArray(80, ' ') + "cd " + QByteArray("ef ").repeated(30);
    QTest::newRow("Polish letters") << QByteArray("\xBF\xF3\xB3w \x9F" "d\x9F" "b\xB3o ").repeated(40);
    QTest::newRow("several lines") << "short\r\n" + paragraph.left(700) + "\r\n\r\n" + longWords + "\r\nlast";
    // lines the pane lays out a few KiB at a time
    QByteArray sixKilobytes;
    for (int word = 0; sixKilobytes.size() < 6000; ++word)
        sixKilobytes += "wyraz" + QByteArray::number(word) + " ";
    QTest::newRow("a paragraph of 6 KB") << sixKilobytes;
    QTest::newRow("a word of 9 KB between words") << "one two " + QByteArray(9000, 'w') + " three four";
    // The second paragraph starts after a long one that was laid out in pieces, so an error in
    // adding up the pieces would shift its rows.
    QTest::newRow("two paragraphs of 6 KB") << sixKilobytes + "\r\n" + longWords.repeated(10) + paragraph.repeated(2);
}

// Each line breaks into rows where a plain text edit of the same width and
// font breaks it: the rows' first positions are the same.
void tst_TextView::rowsAsThePlainTextPane()
{
    QFETCH(QByteArray, text);
    SideBySide panes(text);
    QVERIFY(QTest::qWaitForWindowActive(&panes.window));
    QList<qsizetype> plain;
    QTextDocument *document = panes.memo->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Called for its effect: the plain document lays a block out only when asked for its
        // rectangle, and until then its layout has no lines to count.
        document->documentLayout()->blockBoundingRect(block);
        for (int row = 0; row < block.layout()->lineCount(); ++row)
            plain << positionOf(text, block.position() + block.layout()->lineAt(row).textStart());
    }
    QList<qsizetype> ours;
    // The pane offers no list of rows, so each position is asked for its row's start, and a start
    // is noted when it differs from the last one.
    for (qsizetype position = 0; position <= text.size(); position = panes.model.nextPosition(position)) {
        const qsizetype rowStart = panes.view->rowEdge(position, false);
        if (ours.isEmpty() || ours.last() != rowStart)
            ours << rowStart;
        if (position == text.size())
            break;
    }
    QCOMPARE(ours, plain);
}

void tst_TextView::theBarCountsRowsAsThePlainTextPane_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QSize>("size");

    QByteArray paragraphs;
    for (int paragraph = 0; paragraph < 6; ++paragraph) {
        for (int word = 0; word < 90; ++word)
            paragraphs += "wyraz" + QByteArray::number(word) + " ";
        paragraphs += "\r\n";
    }
    QByteArray mixed;
    // Each fourth line is a paragraph of 40 to 68 words that wraps, the others take one row. The
    // bar's range is thus neither the number of lines nor a fixed multiple of it.
    for (int line = 0; line < 30; ++line)
        mixed += line % 4 == 0 ? QByteArray("word ").repeated(40 + line) + "\r\n" : "line " + QByteArray::number(line) + "\r\n";
    QTest::newRow("paragraphs in a wide window") << paragraphs << QSize(688, 200);
    QTest::newRow("paragraphs in a narrow window") << paragraphs << QSize(300, 200);
    QTest::newRow("short lines and paragraphs") << mixed << QSize(300, 200);
    QByteArray longLine;
    for (int word = 0; longLine.size() < 5000; ++word)
        longLine += "s\xB3owo" + QByteArray::number(word % 13) + " ";
    QTest::newRow("a line of 5 KB, laid out in stretches") << "first\r\n" + longLine + "\r\nlast" << QSize(300, 200);
}

// Once every line has been laid out, the bar counts rows as a plain text
// edit's does: the wheel moves it as it moves the view, to its end where the
// view ends.
void tst_TextView::theBarCountsRowsAsThePlainTextPane()
{
    QFETCH(QByteArray, text);
    QFETCH(QSize, size);
    SideBySide panes(text);
    // Replaces the size SideBySide gave them, before any row is counted.
    panes.memo->setFixedSize(size);
    panes.view->setFixedSize(size);
    QVERIFY(QTest::qWaitForWindowActive(&panes.window));
    const auto wheel = [](QAbstractScrollArea *pane, int angle = -120) {
        const QPointF at(20, 20);
        QWheelEvent turn(at, pane->viewport()->mapToGlobal(at), {}, {0, angle}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pane->viewport(), &turn);
    };
    // once through the text, so that each pane has laid out every line
    for (QAbstractScrollArea *pane : {static_cast<QAbstractScrollArea *>(panes.memo), static_cast<QAbstractScrollArea *>(panes.view)}) {
        // Down to the end and back up. Both panes learn the real number of rows of a line only by
        // laying it out, and the comparison below needs exact numbers from the first step on.
        for (int step = 0; step < 60; ++step)
            wheel(pane);
        for (int step = 0; step < 60; ++step)
            wheel(pane, 120);
    }
    const QScrollBar *plainBar = panes.memo->verticalScrollBar();
    const QScrollBar *ourBar = panes.view->verticalScrollBar();
    for (int step = 0; step < 60; ++step) {
        QCOMPARE(ourBar->maximum(), plainBar->maximum());
        QCOMPARE(ourBar->value(), plainBar->value());
        // Equal bars are not enough: the row on top must be the same as well, or the bar and the
        // view would have drifted apart.
        QCOMPARE(panes.view->positionAt(firstShown), positionOf(text, panes.memo->cursorForPosition(firstShown).position()));
        wheel(panes.memo);
        wheel(panes.view);
    }
    // The last turns had nowhere left to go, so the value rests exactly at the maximum.
    QCOMPARE(ourBar->value(), ourBar->maximum());
}

void tst_TextView::theTroughPagesAsThePlainTextPane_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<int>>("actions");

    QByteArray many;
    for (int line = 0; line < 80; ++line)
        many += "line " + QByteArray::number(line) + "\r\n";
    // The action a bar performs for a click in its trough, so triggering it needs no position of
    // the handle.
    const int on = QAbstractSlider::SliderPageStepAdd;
    const int back = QAbstractSlider::SliderPageStepSub;
    QTest::newRow("on") << many << QList<int>{on};
    QTest::newRow("on twice and back") << many << QList<int>{on, on, back};
    QTest::newRow("back at the top") << many << QList<int>{back};
    // Seven pages of a pane 200 pixels high are more than the 80 lines, so the later ones must
    // stop at the end.
    QTest::newRow("on past the end") << many << QList<int>{on, on, on, on, on, on, on};
    QTest::newRow("through a wrapped line") << QByteArray("word ").repeated(500) + "\r\n" + many << QList<int>{on, on, back};
}

// A click in the bar's trough turns a page as the page keys do, and leaves the caret.
void tst_TextView::theTroughPagesAsThePlainTextPane()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<int>, actions);
    SideBySide panes(text);
    QVERIFY(QTest::qWaitForWindowActive(&panes.window));
    for (const int action : actions) {
        panes.memo->verticalScrollBar()->triggerAction(QAbstractSlider::SliderAction(action));
        panes.view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderAction(action));
        const QByteArray plainText = panes.memo->wholeText();
        // Compared after each action, so a wrong page shows at once and cannot be evened out by
        // the next.
        QCOMPARE(panes.view->positionAt(firstShown), positionOf(plainText, panes.memo->cursorForPosition(firstShown).position()));
    }
    // Turning pages with the bar is scrolling, unlike the page keys, which take the caret along.
    QCOMPARE(panes.model.selection().caret, 0);
}

// Heights through a whole row's spacing: a page from a scrolled view is
// the rows wholly in it from its top edge, from the text's top those below
// the margin, for the keys and for the trough alike.
void tst_TextView::pagesAsThePlainTextPaneAtEveryHeight()
{
    QByteArray many;
    for (int line = 0; line < 200; ++line)
        many += "line " + QByteArray::number(line) + "\r\n";
    // more than the 15 px of the panes' rows
    for (int height = 400; height <= 420; ++height) {
        SideBySide panes(many, QSize(300, height));
        QVERIFY(QTest::qWaitForWindowActive(&panes.window));
        // Read anew after each step: what our pane shows on top, and the same for the plain pane
        // in bytes.
        const auto top = [&] {
            return std::pair(panes.view->positionAt(firstShown),
                             positionOf(many, panes.memo->cursorForPosition(firstShown).position()));
        };
        // The first PgDn starts from the top, where the margin is in view, the second from a
        // scrolled view. The two cases count the rows of a page differently.
        const Keys keys{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_PageUp};
        for (const QKeyCombination key : keys) {
            sendKeys(panes.memo, {key});
            sendKeys(panes.view, {key});
            const auto [ours, plain] = top();
            QCOMPARE(ours, plain);
            QCOMPARE(panes.model.selection().caret, positionOf(many, panes.memo->textCursor().position()));
        }
        // The trough goes on from where the keys left the view, and takes the same path of two
        // pages on and one back.
        for (const int action : {QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderPageStepSub}) {
            panes.memo->verticalScrollBar()->triggerAction(QAbstractSlider::SliderAction(action));
            panes.view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderAction(action));
            const auto [ours, plain] = top();
            QCOMPARE(ours, plain);
        }
    }
}

// Counts what a listener of the model hears.
class HeardChanges final : public TextListener
{
public:
    void textChanged(const TextChange &) override { ++texts; }
    void selectionChanged() override { ++selections; }

    int texts = 0;
    int selections = 0;
};

void tst_TextView::oneActionIsHeardOnceAndUndoesInOneStep_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<TextSelection>("selection");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QByteArray>("result");

    // Makes an action that sends a commit of text, replacing length characters that begin at from,
    // counted from the caret. The values are captured by copy because the action runs after this
    // function has returned.
    const auto commit = [](const QString &text, int from, int length) {
        return Action([=](TextView &view) {
            QInputMethodEvent event(QString(), {});
            event.setCommitString(text, from, length);
            QApplication::sendEvent(&view, &event);
        });
    };
    const QByteArray words = "one two three";
    // The word "two", with the caret at its end.
    const TextSelection two{4, 7};
    // the drop of a drag that moves text makes this one edit
    QTest::newRow("drag-move") << words << TextSelection{4, 8} << Action([](TextView &view) { view.model().moveSelection(13); })
                               << QByteArray("one threetwo ");
    QTest::newRow("input method's commit over a selection") << words << two << commit(QStringLiteral("XY"), 0, 0)
                                                            << QByteArray("one XY three");
    // The selection goes first, which leaves the caret at 4 in "one  three". Two characters back
    // from there, "e ", are then replaced, giving "onXY three".
    QTest::newRow("input method's commit replacing a selection and what is before it")
        << words << two << commit(QStringLiteral("XY"), -2, 2) << QByteArray("onXY three");
    // After the selection is gone, the two characters from 4 on are a space and the t, so "hree"
    // is left.
    QTest::newRow("input method's commit replacing a selection and what is after it")
        << words << two << commit(QStringLiteral("XY"), 0, 2) << QByteArray("one XYhree");
    // One character before the caret is the whole line break, two bytes in the model, so both the
    // CR and the LF have to go.
    QTest::newRow("input method's commit replacing a selection and the line break before it")
        << QByteArray("ab\r\ncd ef") << TextSelection{4, 6} << commit(QStringLiteral("Z"), -1, 1) << QByteArray("abZ ef");
    // the selection goes, then the span counted from where it was
    QTest::newRow("input method's commit replacing a span apart from a selection")
        << words << two << commit(QStringLiteral("XY"), -4, 2) << QByteArray("XYe  three");
    // the text enters, then stays selected
    QTest::newRow("drop from another program") << words << two << Action([](TextView &view) {
        QMimeData dragged;
        dragged.setText(QStringLiteral("XY"));
        const QPointF at(4 + view.fontMetrics().horizontalAdvance(QStringLiteral("one ")), 8);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, {});
        QApplication::sendEvent(view.viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
        QApplication::sendEvent(view.viewport(), &drop);
        // The old selection "two" was not replaced, only given up: the drop enters at its own
        // point, before that word.
        QCOMPARE(view.model().selectedText(), QByteArray("XY"));
    }) << QByteArray("one XYtwo three");
    QTest::newRow("paste over a selection") << words << two << Action([](TextView &view) {
        QGuiApplication::clipboard()->setText(QStringLiteral("XY"));
        QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    }) << QByteArray("one XY three");
}

void tst_TextView::oneActionIsHeardOnceAndUndoesInOneStep()
{
    QFETCH(QByteArray, text);
    QFETCH(TextSelection, selection);
    QFETCH(Action, action);
    QFETCH(QByteArray, result);
    model_->load(text);
    model_->select(selection);
    HeardChanges heard;
    // Added after load and select, so that their notices are not counted.
    model_->addListener(&heard);
    action(*view_);
    // Removed before the undo, which would be heard as well, and before the listener goes out of
    // scope while the model still exists.
    model_->removeListener(&heard);
    QCOMPARE(model_->wholeText(), result);
    // A listener must not see the states in between, such as a text with the selection removed and
    // nothing put in yet.
    QCOMPARE(heard.texts, 1);
    QCOMPARE(heard.selections, 1);
    press({Qt::ControlModifier | Qt::Key_Z});
    QCOMPARE(model_->wholeText(), text);
    // Undo brings back the selection with its direction, not just the text, in one step for both
    // parts of the action.
    QCOMPARE(model_->selection(), selection);
}

// Makes the main function with its QApplication; the moc output follows because a class with
// Q_OBJECT is declared in this .cpp.
QTEST_MAIN(tst_TextView)
#include "tst_TextView.moc"
