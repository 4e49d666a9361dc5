/*
 * Drives a MemoPane in a live window with key presses and input events, then checks what its model
 * holds: the bytes, the selection counted in bytes, and the modified flag. Text mostly enters
 * through PaneFile from a temporary folder, the way a file on disk would. Functions ending in
 * _data supply the rows for the test of the same name, and QtTest runs init and cleanup around
 * each row, so no row sees the pane of the one before. The recurring rules are that loaded bytes
 * are kept exactly, that a user's edit raises the flag, and that a load lowers it.
 */
#include "forms/MemoPane.h"
#include "support/SelectedRange.h"
#include "support/TempFolder.h"
#include "support/WidgetDriving.h"
#include "text/model/PaneFile.h"
#include "text/model/TextModel.h"
#include "viewer/ProgramEdits.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QtTest/QtTest>

#include <memory>

using Keys = QList<QKeyCombination>;

class tst_MemoPane : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void inputMethodTextIsMadeHoldable();
    void selectionCountsBytes_data();
    void selectionCountsBytes();
    void userEditsRaiseModified_data();
    void userEditsRaiseModified();
    void keysThatEditNothingLeaveModifiedLowered_data();
    void keysThatEditNothingLeaveModifiedLowered();
    void undoOnTheBarePaneUndoesAndStaysModified();
    void programOperationsOnModified_data();
    void programOperationsOnModified();
    void loadedBytesComeBackUnchanged_data();
    void loadedBytesComeBackUnchanged();
    void editsInSeveralPlacesSaveByteExactAndStamped();
    void tabMovesTheFocusOn();
    void verticalScrollBarIsAlwaysShown();
    void hiddenPaneTakesTextAndShowsItFromTheTop();

private:
    void load(const QByteArray &bytes);
    void press(const Keys &keys);

    std::unique_ptr<QWidget> window_;
    // Both widgets are children of window_, which deletes them. The pointers are stale from
    // cleanup until the next init.
    MemoPane *memo_ = nullptr;
    QLineEdit *next_ = nullptr;
    std::unique_ptr<TempFolder> folder_;
};

void tst_MemoPane::init()
{
    window_ = std::make_unique<QWidget>();
    memo_ = new MemoPane(window_.get());
    next_ = new QLineEdit(window_.get());
    auto *layout = new QVBoxLayout(window_.get());
    layout->addWidget(memo_);
    layout->addWidget(next_);
    window_->resize(400, 300);
    window_->show();
    // A widget can take the keyboard focus only in an active window, so the wait comes before
    // setFocus.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    memo_->setFocus();
    folder_ = std::make_unique<TempFolder>();
}

void tst_MemoPane::cleanup()
{
    window_.reset();
    folder_.reset();
    // The clipboard belongs to the whole application and outlives the window, so what a cut, copy
    // or paste row left there is cleared for the next one.
    QGuiApplication::clipboard()->clear();
}

// Writes the bytes to a file and loads that, so the tests cover the reading as well. The PaneFile
// is a temporary. A test that later asks about changes on disk keeps its own.
void tst_MemoPane::load(const QByteArray &bytes)
{
    PaneFile(memo_->model()).load(folder_->write(QStringLiteral("text.txt"), bytes));
}

void tst_MemoPane::press(const Keys &keys)
{
    for (const QKeyCombination key : keys)
        QTest::keyClick(memo_, key.key(), key.keyboardModifiers());
}

// ę exists in Windows-1250 as 0xEA. The Cyrillic letter and the emoji do not, and each becomes a
// single question mark, though the emoji takes two UTF-16 units.
void tst_MemoPane::inputMethodTextIsMadeHoldable()
{
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("ęж\U0001F600"));
    QApplication::sendEvent(memo_, &composed);
    QCOMPARE(memo_->model().wholeText(), QByteArray("\xEA??"));
    QVERIFY(memo_->model().modified());
}

void tst_MemoPane::selectionCountsBytes_data()
{
    // Offsets in this text: a 0, b 1, CR 2, LF 3, c 4, d 5, CR 6, LF 7, e 8, f 9, end 10. A line
    // break is two bytes but one step of the caret.
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<SelectedRange>("selection");
    QTest::addColumn<QByteArray>("selected");
    // the pane holds "ab" CR LF "cd" CR LF "ef", the caret at the start
    QTest::newRow("caret on the second line") << Keys{Qt::Key_Down, Qt::Key_Right}
                                              << SelectedRange{5, 5} << QByteArray();
    // End stops at 2, before the CR. One Shift+Right must then pass both bytes and reach 4, never
    // 3.
    QTest::newRow("a line break alone") << Keys{Qt::Key_End, Qt::ShiftModifier | Qt::Key_Right}
                                        << SelectedRange{2, 4} << QByteArray("\r\n");
    // The caret keeps its column going down, from 1 to 5 to 9, so the range crosses both breaks.
    QTest::newRow("across three lines") << Keys{Qt::Key_Right, Qt::ShiftModifier | Qt::Key_Down,
                                                Qt::ShiftModifier | Qt::Key_Down}
                                        << SelectedRange{1, 9} << QByteArray("b\r\ncd\r\ne");
    // Shift+Up goes from column 2 of the last line to column 2 of the middle one, offset 6. The
    // range is given from low to high although the caret is at its low end.
    QTest::newRow("backwards from the end") << Keys{Qt::ControlModifier | Qt::Key_End, Qt::ShiftModifier | Qt::Key_Up}
                                            << SelectedRange{6, 10} << QByteArray("\r\nef");
    QTest::newRow("everything") << Keys{Qt::ControlModifier | Qt::Key_A}
                                << SelectedRange{0, 10} << QByteArray("ab\r\ncd\r\nef");
}

void tst_MemoPane::selectionCountsBytes()
{
    QFETCH(Keys, keys);
    QFETCH(SelectedRange, selection);
    QFETCH(QByteArray, selected);
    load("ab\r\ncd\r\nef");
    press(keys);
    QCOMPARE(selectedRange(memo_->model().selection()), selection);
    QCOMPARE(memo_->model().selectedText(), selected);
}

void tst_MemoPane::userEditsRaiseModified_data()
{
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QByteArray>("text");
    // the pane holds "ab" CR LF "cd" as loaded, the caret at the start
    QTest::newRow("typing") << Keys{Qt::Key_X} << QByteArray("xab\r\ncd");
    // Enter puts in CR LF, not a bare LF, to match the breaks of loaded text.
    QTest::newRow("Enter") << Keys{Qt::Key_Return} << QByteArray("\r\nab\r\ncd");
    QTest::newRow("Delete") << Keys{Qt::Key_Delete} << QByteArray("b\r\ncd");
    // Down puts the caret at the start of "cd", and one Backspace takes away both bytes of the
    // break. A lone CR left behind would show in the expected text.
    QTest::newRow("Backspace of a line break") << Keys{Qt::Key_Down, Qt::Key_Backspace} << QByteArray("abcd");
    QTest::newRow("cut") << Keys{Qt::ShiftModifier | Qt::Key_End, Qt::ControlModifier | Qt::Key_X}
                         << QByteArray("\r\ncd");
    QTest::newRow("paste") << Keys{Qt::ControlModifier | Qt::Key_V} << QByteArray("zab\r\ncd");
}

void tst_MemoPane::userEditsRaiseModified()
{
    QFETCH(Keys, keys);
    QFETCH(QByteArray, text);
    // Serves the paste row, which expects this z. It is set for the other rows too, where it has
    // no effect on the text.
    QGuiApplication::clipboard()->setText(QStringLiteral("z"));
    load("ab\r\ncd");
    // Makes sure the flag is down after the load, so that the keys alone can have raised it.
    QVERIFY(!memo_->model().modified());
    press(keys);
    QCOMPARE(memo_->model().wholeText(), text);
    QVERIFY(memo_->model().modified());
}

void tst_MemoPane::keysThatEditNothingLeaveModifiedLowered_data()
{
    QTest::addColumn<Keys>("keys");
    QTest::newRow("moving and selecting") << Keys{Qt::Key_Down, Qt::ShiftModifier | Qt::Key_Up, Qt::Key_End};
    QTest::newRow("copy") << Keys{Qt::ControlModifier | Qt::Key_A, Qt::ControlModifier | Qt::Key_C};
    // a load leaves nothing to undo: the previous text never comes back
    QTest::newRow("undo right after a load") << Keys{Qt::ControlModifier | Qt::Key_Z};
    QTest::newRow("Backspace at the start") << Keys{Qt::Key_Backspace};
}

void tst_MemoPane::keysThatEditNothingLeaveModifiedLowered()
{
    QFETCH(Keys, keys);
    // Leaves an undo history and a raised flag behind, which the load has to wipe out. Without
    // this the undo row would pass even if a load kept the history.
    typeWidgetText(memo_, QStringLiteral("earlier"));
    load("ab\r\ncd");
    press(keys);
    QCOMPARE(memo_->model().wholeText(), QByteArray("ab\r\ncd"));
    QVERIFY(!memo_->model().modified());
}

// Undoing the only edit brings the text back to "ab", yet the flag stays up: it records that the
// user has edited, not that the text differs from the file. In the main window the same Ctrl+Z
// saves an excerpt, so undo is tested on the pane alone.
void tst_MemoPane::undoOnTheBarePaneUndoesAndStaysModified()
{
    load("ab");
    typeWidgetText(memo_, QStringLiteral("x"));
    QTest::keyClick(memo_, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo_->model().wholeText(), QByteArray("ab"));
    QVERIFY(memo_->model().modified());
    // the load itself is no edit to undo
    QTest::keyClick(memo_, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo_->model().wholeText(), QByteArray("ab"));
}

void tst_MemoPane::programOperationsOnModified_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("editedBefore");
    QTest::addColumn<bool>("modifiedAfter");
    // Gives fourteen rows, seven operations on an edited and an unedited pane. Replacing the text
    // lowers the flag, and the others must leave it as it was.
    for (const bool edited : {false, true}) {
        const char *state = edited ? "edited" : "unedited";
        QTest::addRow("empty, %s", state) << QStringLiteral("empty") << edited << false;
        QTest::addRow("load, %s", state) << QStringLiteral("load") << edited << false;
        // A save through PaneFile does not lower the flag, so an edited pane still counts as
        // modified afterwards.
        QTest::addRow("save, %s", state) << QStringLiteral("save") << edited << edited;
        QTest::addRow("caret to start, %s", state) << QStringLiteral("caretToStart") << edited << edited;
        QTest::addRow("font, %s", state) << QStringLiteral("font") << edited << edited;
        QTest::addRow("repaint, %s", state) << QStringLiteral("repaint") << edited << edited;
        QTest::addRow("narrower, %s", state) << QStringLiteral("resize") << edited << edited;
    }
}

void tst_MemoPane::programOperationsOnModified()
{
    QFETCH(QString, operation);
    QFETCH(bool, editedBefore);
    QFETCH(bool, modifiedAfter);
    // The first line is long enough to wrap, so the narrower window and the larger font make the
    // pane lay it out again. That must not pass for an edit.
    load(QByteArray("a long line that word wrap breaks differently at another width\r\nb"));
    if (editedBefore) {
        QTest::keyClick(memo_, Qt::Key_End, Qt::ShiftModifier);
        typeWidgetText(memo_, QStringLiteral("x"));
    }
    const QByteArray text = memo_->model().wholeText();

    // Names are matched one by one and the last branch takes whatever is left, so a new operation
    // needs its own branch here or its row will just resize the window.
    if (operation == QLatin1String("empty"))
        memo_->model().load({});
    else if (operation == QLatin1String("load"))
        PaneFile(memo_->model()).load(folder_->write(QStringLiteral("other.txt"), "other"));
    else if (operation == QLatin1String("save"))
        PaneFile(memo_->model()).save(folder_->file(QStringLiteral("saved.txt")));
    else if (operation == QLatin1String("caretToStart"))
        memo_->model().select({0, 0});
    else if (operation == QLatin1String("font"))
        memo_->setPaneFont(QFont(QStringLiteral("Monospace"), 20, QFont::Bold));
    else if (operation == QLatin1String("repaint"))
        memo_->repaint();
    else
        window_->resize(150, 300);
    // Lets pending layout and paint events run before the flag is read, so a late change of it
    // would be seen.
    QCoreApplication::processEvents();

    QCOMPARE(memo_->model().modified(), modifiedAfter);
    if (operation == QLatin1String("save"))
        QCOMPARE(folder_->read(QStringLiteral("saved.txt")), text);
}

void tst_MemoPane::loadedBytesComeBackUnchanged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray everyByte;
    // The counter is an int because an eight-bit one would wrap round before 256 and never end the
    // loop. 253 bytes are gathered, and the closing CR LF makes 255.
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            everyByte += char(b);
    }
    everyByte += "\r\n";
    // Byte 0xA0 has its own row because Qt's own text documents hand a no-break space back as a
    // plain space.
    QTest::newRow("no-break space") << QByteArray("a\xA0 b\xA0");
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFtekst");
    QTest::newRow("every byte but zero, CR and LF") << everyByte;
    // The literals are split because the letters b to f would be read as further hex digits of the
    // escapes before them.
    QTest::newRow("control bytes that other editors treat as breaks")
        << QByteArray("a\x0B" "b\x0C" "c\x1C" "d\x1D" "e\x1E" "f\x85" "g\r\n");
}

void tst_MemoPane::loadedBytesComeBackUnchanged()
{
    QFETCH(QByteArray, bytes);
    load(bytes);
    QCOMPARE(memo_->model().wholeText(), bytes);
    // Select-all checks a second way out of the model: the selected text and its range must cover
    // the same bytes, with nothing dropped at either end.
    QTest::keyClick(memo_, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(memo_->model().selectedText(), bytes);
    QCOMPARE(selectedRange(memo_->model().selection()), (SelectedRange{0, bytes.size()}));
}

// The text is saved as its pieces lie after edits in several places, and
// the file then stands as this program wrote it: the stamp of pieces written
// one by one agrees with the file read whole.
void tst_MemoPane::editsInSeveralPlacesSaveByteExactAndStamped()
{
    // Fifteen bytes to a line make 3,000,000 in all, a text large enough to be worth keeping in
    // pieces.
    const QByteArray loaded = QByteArray("wiersz \xBF\xF3\xB3wia\r\n").repeated(200000);
    const QString path = folder_->write(QStringLiteral("text.txt"), loaded);
    PaneFile file(memo_->model());
    file.load(path);
    press({Qt::Key_Right, Qt::Key_Right});
    typeWidgetText(memo_, QStringLiteral("ź"));
    press({Qt::ControlModifier | Qt::Key_End});
    typeWidgetText(memo_, QStringLiteral("koniec"));
    press({Qt::ControlModifier | Qt::Key_Home, Qt::Key_Delete});
    // ź (0x9F) goes in at offset 2, after "wi", and the Delete at the start then takes the w. That
    // leaves "i", 0x9F and the loaded text from offset 2 on, 3,000,006 bytes with "koniec".
    const QByteArray expected = "i\x9F" + loaded.sliced(2) + "koniec";
    QCOMPARE(memo_->model().wholeText(), expected);

    // The object that loaded the file also saves it, and its own record of the file is what
    // changedOnDisk is asked against. A fresh PaneFile would not test that.
    file.save(path);
    QCOMPARE(folder_->read(QStringLiteral("text.txt")), expected);
    QVERIFY(!file.changedOnDisk(path));
}

// Tab must not end up in the text: the focus goes to the line edit below, and the pane stays empty
// and unmodified.
void tst_MemoPane::tabMovesTheFocusOn()
{
    QTest::keyClick(memo_, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), next_);
    QVERIFY(memo_->model().isEmpty());
    QVERIFY(!memo_->model().modified());
}

// Neither a text that fits nor an empty pane may hide the bar.
void tst_MemoPane::verticalScrollBarIsAlwaysShown()
{
    typeWidgetText(memo_, QStringLiteral("short"));
    QVERIFY(memo_->verticalScrollBar()->isVisible());
    memo_->model().load({});
    QVERIFY(memo_->verticalScrollBar()->isVisible());
}

// A hidden pane filled by the program shows its text from the top, with its
// caret still after the text.
void tst_MemoPane::hiddenPaneTakesTextAndShowsItFromTheTop()
{
    // A window of its own is needed, as the pane from init is already on screen. The lines go in
    // before show, while the pane is still hidden.
    QWidget window;
    auto *hidden = new MemoPane(&window);
    window.resize(300, 120);
    appendLine(hidden->model(), "pierwsza linia");
    appendLine(hidden->model(), "druga");
    QCOMPARE(hidden->model().wholeText(), QByteArray("pierwsza linia\r\ndruga\r\n"));
    // The lines take 14 + 2 and 5 + 2 bytes, so the caret stands at 23, the end of the text.
    QCOMPARE(selectedRange(hidden->model().selection()), (SelectedRange{23, 23}));

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(selectedRange(hidden->model().selection()), (SelectedRange{23, 23}));
    // Showing the pane must not scroll to the caret: the bar stays at 0 and the first character
    // has a box in view.
    QCOMPARE(hidden->verticalScrollBar()->value(), 0);
    QVERIFY(!hidden->characterRect(0).isEmpty());
}

QTEST_MAIN(tst_MemoPane)
#include "tst_MemoPane.moc"
