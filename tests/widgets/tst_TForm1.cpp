/*
 * Drives the main window with keys and clicks as a user would, and checks what it shows, what it
 * writes and which dialogs it asks for. Before each test or data row, init makes a fresh temporary
 * folder and a fresh window working in it, with fakes in place of the dialogs, the clipboard and
 * the ending of the program. A typical test picks an entry, enters the viewer, acts, and then
 * reads the viewer's model, the fakes' counters and the files on disk. Popups and window
 * activation may come a little later than the event that causes them, so those are waited for with
 * the QTRY macros.
 */
#include "forms/FileListBox.h"
#include "forms/MemoPane.h"
#include "forms/NameField.h"
#include "forms/PanelSplitter.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "support/FailingAllocation.h"
#include "support/SelectedRange.h"
#include "support/TempFolder.h"
#include "support/WidgetDriving.h"
#include "support/WidgetFakes.h"
#include "text/model/TextModel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolTip>
#include <QtTest/QtTest>

#include <memory>

using FolderContent = QMap<QString, QByteArray>;

class tst_TForm1 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void captionAndListOfTheFolder();
    void enterOrSpaceOnKoniecAtStartWritesNothing_data();
    void enterOrSpaceOnKoniecAtStartWritesNothing();
    void clickingAnEntryShowsItsFile();
    void ctrlZInTheViewerSavesTheExcerptAndNeverUndoes_data();
    void ctrlZInTheViewerSavesTheExcerptAndNeverUndoes();
    void ctrlDAppendsTheExcerpt();
    void ctrlKInTheFileListCloses();
    void ctrlShiftZMatchesNothing();
    void undoAndRedoKeysWorkInTheViewerOnlyAndNeverAcrossAPick();
    void rightClickInTheViewerOpensTheMenuAndKeepsTheSelection();
    void keysInTheOpenMenuChooseAnItem_data();
    void keysInTheOpenMenuChooseAnItem();
    void clickOnAnItemChoosesIt_data();
    void clickOnAnItemChoosesIt();
    void clickOutsideTheMenuClosesItAndRunsNothing_data();
    void clickOutsideTheMenuClosesItAndRunsNothing();
    void letterFInTheOpenMenuSetsTheViewersFont();
    void failedWriteShowsTheErrorBoxWithAFullStop();
    void aCompositionInProgressIsSavedWithTheViewer_data();
    void aCompositionInProgressIsSavedWithTheViewer();
    void aCompositionInProgressIsNotCarriedIntoAnotherFile();
#if !defined(ZARTEX_SANITIZED)
    void aPasteTooLargeForTheMemoryShowsTheCapacityErrorAndChangesNothing();
#endif
    void shiftF10OpensTheMenuAtTheClientAreasCorner();
    void layoutAsDesigned();
    void resizingKeepsTheLeftPanelsWidth();
    void keysOfTheWindow_data();
    void keysOfTheWindow();
    void tabGoesRoundTheControls();
    void splitterDragSetsThePanelWidthOnRelease_data();
    void splitterDragSetsThePanelWidthOnRelease();
    void shutPanelOpensAgainFromTheLeftEdge();
    void escDuringASplitterDragChangesNothing();
    void closingTheWindowEndsWithoutWriting();
    void rightClickAnywhereOpensTheMenuAtThePointer_data();
    void rightClickAnywhereOpensTheMenuAtThePointer();
    void shortcutsRestWhileADialogIsOpen();
    void shortcutsRestWhileTheHelpWindowIsActive();
    void closingTheWindowWithHelpOpenEndsTheProgram();
    void splitterDragEndsCancelledWhenSomethingTakesIt_data();
    void splitterDragEndsCancelledWhenSomethingTakesIt();
    void viewerShowsItsSelectionOnlyWhileItHasTheFocus_data();
    void viewerShowsItsSelectionOnlyWhileItHasTheFocus();

private:
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void clickEntry(const QString &name);
    void rightClickInTheViewer();
    // Puts the focus in the viewer with the caret at its start.
    void enterTheViewer();
    FolderContent folderContent() const;
    // Opens the menu over an edited a.txt with its first line selected.
    void openTheMenuOverAnEdit();
    // The commands that ran, as far as their fakes, the help window and the disk tell.
    QStringList whatRan() const;
    // Drags the splitter by dx, checking that nothing moves before the release.
    void dragSplitter(int dx, bool escapeBeforeRelease = false);

    // These three hand out plain pointers that window_ keeps owning. They are good from init to
    // cleanup, since every test gets new objects.
    FakeForm1Services *fakes() const { return window_.fakes.get(); }
    TForm1 *form() const { return window_.form.get(); }
    TForm2 *help() const { return window_.help.get(); }

    // Declared before window_, so it is also destroyed after it, in the same order as cleanup
    // uses.
    std::unique_ptr<TempFolder> folder_;
    MainWindowUnderTest window_;
};

void tst_TForm1::initTestCase()
{
    // as the program's entry names the application: the error box's caption
    QApplication::setApplicationName(QStringLiteral("Zartex"));
}

void tst_TForm1::init()
{
    folder_ = std::make_unique<TempFolder>();
    // The names are written out of order and in mixed case, and one is not a .txt, so that
    // captionAndListOfTheFolder can tell sorting and filtering from the order of creation.
    folder_->write(QStringLiteral("c.txt"), "trzeci\r\n");
    folder_->write(QStringLiteral("a.txt"), "Pierwszy\r\nwiersz");
    folder_->write(QStringLiteral("B.txt"), "drugi");
    folder_->write(QStringLiteral("notatki.md"), "nie tekst");
    // The path given lies in the folder just made, and that folder is expected to become the
    // current one and to fill the list.
    window_.open(folder_->file(QStringLiteral("zartex")));
    // Keys sent through the window system need an active window. If it does not become active,
    // QtTest skips the test function and reports the failure here.
    QVERIFY(QTest::qWaitForWindowActive(form()));
}

void tst_TForm1::cleanup()
{
    // The window goes first, while the folder it works in still exists.
    window_.close();
    folder_.reset();
}

void tst_TForm1::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // through the window system, to whichever control has the focus
    QTest::keyClick(form()->windowHandle(), key, modifiers);
}

void tst_TForm1::clickEntry(const QString &name)
{
    clickListEntry(*form(), name);
}

void tst_TForm1::rightClickInTheViewer()
{
    QWidget *viewport = form()->Memo1->viewport();
    // The click is sent to the top-level window, so the viewport's centre has to be given in the
    // form's coordinates; Qt then finds the control under it.
    const QPoint at = viewport->mapTo(form(), viewport->rect().center());
    QTest::mouseClick(form()->windowHandle(), Qt::RightButton, {}, at);
}

void tst_TForm1::enterTheViewer()
{
    // A real click brings the focus but leaves the caret wherever the pointer was, hence the
    // Ctrl+Home after it. A failed comparison here leaves just this helper, and the calling test
    // carries on with the failure recorded.
    QTest::mouseClick(form()->Memo1->viewport(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), form()->Memo1);
    pressKey(Qt::Key_Home, Qt::ControlModifier);
}

// Maps file names to their bytes, subfolders left out. Comparing two such maps shows a file
// created, deleted or changed by whatever ran in between.
FolderContent tst_TForm1::folderContent() const
{
    FolderContent content;
    for (const QString &name : QDir(folder_->path()).entryList(QDir::Files))
        content.insert(name, folder_->read(name));
    return content;
}

void tst_TForm1::captionAndListOfTheFolder()
{
    QCOMPARE(form()->windowTitle(), QStringLiteral("Zartex wer. 1.1.2003  Kelvor"));
    QAbstractItemModel *shown = form()->FileListBox1->model();
    QStringList names;
    for (int row = 0; row < shown->rowCount(); ++row)
        names.append(shown->index(row, 0).data().toString());
    // Sorted without regard to case: "B.txt" stands between "a.txt" and "c.txt", where plain byte
    // order would put it first. notatki.md is not listed.
    QCOMPARE(names, (QStringList{"a.txt", "B.txt", "c.txt"}));
    QVERIFY(form()->FileListBox1->selectionModel()->selectedIndexes().isEmpty());
    QCOMPARE(QDir::currentPath(), folder_->path());
}

void tst_TForm1::enterOrSpaceOnKoniecAtStartWritesNothing_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Enter") << Qt::Key_Return;
    QTest::newRow("Space") << Qt::Key_Space;
}

void tst_TForm1::enterOrSpaceOnKoniecAtStartWritesNothing()
{
    QFETCH(Qt::Key, key);
    const FolderContent before = folderContent();
    // The test sets no focus of its own: the button must have it as soon as the window opens.
    QCOMPARE(QApplication::focusWidget(), form()->Button1);
    pressKey(key);
    QCOMPARE(fakes()->terminate.requests, 1);
    QCOMPARE(folderContent(), before);
}

void tst_TForm1::clickingAnEntryShowsItsFile()
{
    clickEntry(QStringLiteral("B.txt"));
    QCOMPARE(form()->Memo1->model().wholeText(), QByteArray("drugi"));
    QCOMPARE(form()->Edit1->text(), folder_->file(QStringLiteral("B.txt")));

    clickEntry(QStringLiteral("a.txt"));
    QCOMPARE(form()->Memo1->model().wholeText(), QByteArray("Pierwszy\r\nwiersz"));
    // Loading a file must not count as an edit, even when another file was shown before.
    QVERIFY(!form()->Memo1->model().modified());
}

void tst_TForm1::ctrlZInTheViewerSavesTheExcerptAndNeverUndoes_data()
{
    QTest::addColumn<bool>("selectLine");
    QTest::addColumn<int>("dialogRuns");
    QTest::newRow("with a selection") << true << 1;
    QTest::newRow("with nothing selected") << false << 0;
}

// The typed X is an edit that an undo would take back, so finding it still there afterwards shows
// that Ctrl+Z went to the excerpt command and not to the viewer's history.
void tst_TForm1::ctrlZInTheViewerSavesTheExcerptAndNeverUndoes()
{
    QFETCH(bool, selectLine);
    QFETCH(int, dialogRuns);
    const QString excerptFile = folder_->file(QStringLiteral("wycinek.txt"));
    // The answer is queued in both rows. With nothing selected the dialog must not even be asked
    // for, so no file appears.
    fakes()->saveDialog.answers = {excerptFile};
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    typeWidgetText(form()->Memo1, QStringLiteral("X"));
    if (selectLine) {
        // Selects the first line without its line break, which is why the excerpt file holds
        // "XPierwszy" and nothing after it.
        pressKey(Qt::Key_Home);
        pressKey(Qt::Key_End, Qt::ShiftModifier);
    }

    pressKey(Qt::Key_Z, Qt::ControlModifier);

    QCOMPARE(fakes()->saveDialog.runs, dialogRuns);
    QCOMPARE(form()->Memo1->model().wholeText(), QByteArray("XPierwszy\r\nwiersz"));
    QVERIFY(form()->Memo1->model().modified());
    QCOMPARE(QFileInfo::exists(excerptFile), selectLine);
    if (selectLine) {
        QCOMPARE(folder_->read(QStringLiteral("wycinek.txt")), QByteArray("XPierwszy"));
        // Once the excerpt is saved, the selection is gone and the caret is back at the start.
        QCOMPARE(selectedRange(form()->Memo1->model().selection()), (SelectedRange{0, 0}));
    }
}

void tst_TForm1::ctrlDAppendsTheExcerpt()
{
    fakes()->openDialog.answers = {folder_->file(QStringLiteral("c.txt"))};
    clickEntry(QStringLiteral("B.txt"));
    enterTheViewer();
    pressKey(Qt::Key_A, Qt::ControlModifier);

    pressKey(Qt::Key_D, Qt::ControlModifier);

    QCOMPARE(fakes()->openDialog.runs, 1);
    // The excerpt goes after what the file already held and gets a line break of its own: "trzeci"
    // and its break, then "drugi" and a new one. The same text, without the break, reaches the
    // clipboard.
    QCOMPARE(folder_->read(QStringLiteral("c.txt")), QByteArray("trzeci\r\ndrugi\r\n"));
    QCOMPARE(fakes()->clipboard.texts, QStringList{"drugi"});
    QCOMPARE(form()->Memo1->model().wholeText(), QByteArray("drugi"));
}

void tst_TForm1::ctrlKInTheFileListCloses()
{
    clickEntry(QStringLiteral("B.txt"));
    enterTheViewer();
    typeWidgetText(form()->Memo1, QStringLiteral("!"));
    // The focus is moved without a click, so the list's selection stays as the pick left it and
    // can be compared afterwards.
    form()->FileListBox1->setFocus();
    QCOMPARE(QApplication::focusWidget(), form()->FileListBox1);

    pressKey(Qt::Key_K, Qt::ControlModifier);

    QCOMPARE(fakes()->terminate.requests, 1);
    // Closing by this command writes the edited viewer back to the file picked, although the focus
    // was in the list. The "!" comes first because enterTheViewer leaves the caret at the start.
    QCOMPARE(folder_->read(QStringLiteral("B.txt")), QByteArray("!drugi"));
    QCOMPARE(form()->catalogue().selectedPath(), folder_->file(QStringLiteral("B.txt")));
}

void tst_TForm1::ctrlShiftZMatchesNothing()
{
    // An answer is queued so that a wrong match with Ctrl+Z would go all the way through and show
    // in the counter.
    fakes()->saveDialog.answers = {folder_->file(QStringLiteral("wycinek.txt"))};
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    pressKey(Qt::Key_End, Qt::ShiftModifier);

    pressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);

    QCOMPARE(fakes()->saveDialog.runs, 0);
    QCOMPARE(form()->Memo1->model().wholeText(), QByteArray("Pierwszy\r\nwiersz"));
    // In the viewer this key is a redo, and with nothing to redo it must also leave the selection
    // alone: the eight letters of "Pierwszy".
    QCOMPARE(selectedRange(form()->Memo1->model().selection()), (SelectedRange{0, 8}));
}

void tst_TForm1::undoAndRedoKeysWorkInTheViewerOnlyAndNeverAcrossAPick()
{
    const TextModel &viewer = form()->Memo1->model();
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    // With no edit made yet, an undo must change neither the text nor the modified mark.
    pressKey(Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(viewer.wholeText(), QByteArray("Pierwszy\r\nwiersz"));
    QVERIFY(!viewer.modified());

    typeWidgetText(form()->Memo1, QStringLiteral("X "));
    pressKey(Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(viewer.wholeText(), QByteArray("Pierwszy\r\nwiersz"));
    // The text equals the file again, yet the viewer still counts as modified after the undo.
    QVERIFY(viewer.modified());
    pressKey(Qt::Key_Backspace, Qt::ShiftModifier | Qt::AltModifier);
    QCOMPARE(viewer.wholeText(), QByteArray("X Pierwszy\r\nwiersz"));
    pressKey(Qt::Key_Backspace, Qt::AltModifier);
    pressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(viewer.wholeText(), QByteArray("X Pierwszy\r\nwiersz"));

    // the list's keys are its own
    form()->FileListBox1->setFocus();
    // The viewer does have a step to take back at this point, so an undo that reached it from the
    // list would show.
    pressKey(Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(viewer.wholeText(), QByteArray("X Pierwszy\r\nwiersz"));

    // Going to another file and back loads a.txt afresh. The unsaved "X " is dropped, and the undo
    // after it must not bring back anything from the history before the pick.
    clickEntry(QStringLiteral("B.txt"));
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    pressKey(Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(viewer.wholeText(), QByteArray("Pierwszy\r\nwiersz"));
    QVERIFY(!viewer.modified());
    // None of the undo and redo keys may set off a command of the window along the way.
    QCOMPARE(fakes()->saveDialog.runs, 0);
    QCOMPARE(fakes()->terminate.requests, 0);
}

void tst_TForm1::rightClickInTheViewerOpensTheMenuAndKeepsTheSelection()
{
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    pressKey(Qt::Key_Down, Qt::ShiftModifier);
    const SelectedRange selected = selectedRange(form()->Memo1->model().selection());
    // Shift+Down from the start takes the whole first line: eight letters plus CR and LF make 10.
    QCOMPARE(selected, (SelectedRange{0, 10}));

    rightClickInTheViewer();

    QTRY_COMPARE(QApplication::activePopupWidget(), form()->PopupMenu1);
    QCOMPARE(selectedRange(form()->Memo1->model().selection()), selected);
    QCOMPARE(form()->Memo1->model().wholeText(), QByteArray("Pierwszy\r\nwiersz"));
    QStringList items;
    QStringList letters;
    for (const QAction *item : form()->PopupMenu1->actions()) {
        // The ampersand marks the access letter and is not shown, so it is taken out for the
        // captions and read separately through mnemonic. The letters differ from one another, so a
        // single key press chooses one item.
        items.append(item->isSeparator() ? QStringLiteral("-") : QString(item->text()).remove(QLatin1Char('&')));
        if (!item->isSeparator())
            letters.append(QKeySequence::mnemonic(item->text()).toString());
    }
    QCOMPARE(items, (QStringList{"Dodaj zaznaczony tekst do pliku", "Zapisz zaznaczony tekst do pliku",
                                 "Zapis zmian w pliku", "-", "Fonty prawego pola", "Pomoc", "-", "Koniec"}));
    QCOMPARE(letters, (QStringList{"Alt+D", "Alt+Z", "Alt+A", "Alt+F", "Alt+P", "Alt+K"}));
    QCOMPARE(form()->Zapisz1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));

    QTest::keyClick(form()->PopupMenu1, Qt::Key_Escape);
    QVERIFY(!form()->PopupMenu1->isVisible());
    // The counters never go below zero, so a sum of zero means that each of them is zero.
    QCOMPARE(fakes()->saveDialog.runs + fakes()->openDialog.runs + fakes()->terminate.requests, 0);
    QCOMPARE(selectedRange(form()->Memo1->model().selection()), selected);
}

// The edit makes a later save visible on disk, since a.txt then differs from what init wrote. The
// typed letter takes one byte in the model, so the selected first line runs from 0 to 9, the range
// the callers expect to find afterwards.
void tst_TForm1::openTheMenuOverAnEdit()
{
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    typeWidgetText(form()->Memo1, QStringLiteral("Ż"));
    pressKey(Qt::Key_Home);
    pressKey(Qt::Key_End, Qt::ShiftModifier);
    rightClickInTheViewer();
    QTRY_COMPARE(QApplication::activePopupWidget(), form()->PopupMenu1);
}

// The names come out in the order of these checks, not in the order the commands ran; expected
// lists must follow it, as "saved" before "end" does. "saved" means that a.txt no longer holds
// init's text, so it can tell something just when the viewer was edited first.
QStringList tst_TForm1::whatRan() const
{
    QStringList ran;
    if (fakes()->openDialog.runs > 0)
        ran.append(QStringLiteral("open dialog"));
    if (fakes()->saveDialog.runs > 0)
        ran.append(QStringLiteral("save dialog"));
    if (fakes()->fontDialog.runs > 0)
        ran.append(QStringLiteral("font dialog"));
    if (help()->isVisible())
        ran.append(QStringLiteral("help"));
    if (folder_->read(QStringLiteral("a.txt")) != QByteArray("Pierwszy\r\nwiersz"))
        ran.append(QStringLiteral("saved"));
    if (fakes()->terminate.requests > 0)
        ran.append(QStringLiteral("end"));
    return ran;
}

void tst_TForm1::keysInTheOpenMenuChooseAnItem_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("ran");
    QTest::addColumn<bool>("stillOpen");
    QTest::newRow("D") << QList<int>{Qt::Key_D} << QStringList{"open dialog"} << false;
    QTest::newRow("Z") << QList<int>{Qt::Key_Z} << QStringList{"save dialog"} << false;
    QTest::newRow("A") << QList<int>{Qt::Key_A} << QStringList{"saved"} << false;
    QTest::newRow("F") << QList<int>{Qt::Key_F} << QStringList{"font dialog"} << false;
    QTest::newRow("P") << QList<int>{Qt::Key_P} << QStringList{"help"} << false;
    // Koniec saves the edit before it ends the program, so two names are expected from one item.
    QTest::newRow("K") << QList<int>{Qt::Key_K} << QStringList{"saved", "end"} << false;
    // The menu opens with no item chosen: the first Down goes to the first item, and Up goes round
    // to the last one, Koniec. A second Up passes over the separator to Pomoc.
    QTest::newRow("Down, Enter") << QList<int>{Qt::Key_Down, Qt::Key_Return} << QStringList{"open dialog"} << false;
    QTest::newRow("Down twice, Enter") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}
                                       << QStringList{"save dialog"} << false;
    QTest::newRow("Up, Enter") << QList<int>{Qt::Key_Up, Qt::Key_Return} << QStringList{"saved", "end"} << false;
    QTest::newRow("Up twice, Enter over a separator") << QList<int>{Qt::Key_Up, Qt::Key_Up, Qt::Key_Return}
                                                      << QStringList{"help"} << false;
    QTest::newRow("Esc") << QList<int>{Qt::Key_Escape} << QStringList{} << false;
    // A letter that belongs to no item must leave the menu open, not close it as Esc does.
    QTest::newRow("a letter no item has") << QList<int>{Qt::Key_X} << QStringList{} << true;
}

// No answers are queued for the dialogs, so a row expects the request for the dialog and no change
// to a.txt, except for the items that save the viewer themselves.
void tst_TForm1::keysInTheOpenMenuChooseAnItem()
{
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, ran);
    QFETCH(bool, stillOpen);
    openTheMenuOverAnEdit();

    for (const int key : keys)
        QTest::keyClick(form()->PopupMenu1, Qt::Key(key));

    QCOMPARE(form()->PopupMenu1->isVisible(), stillOpen);
    QCOMPARE(whatRan(), ran);
    QCOMPARE(selectedRange(form()->Memo1->model().selection()), (SelectedRange{0, 9}));
}

void tst_TForm1::clickOnAnItemChoosesIt_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left button") << Qt::LeftButton;
    QTest::newRow("right button") << Qt::RightButton;
}

void tst_TForm1::clickOnAnItemChoosesIt()
{
    QFETCH(Qt::MouseButton, button);
    openTheMenuOverAnEdit();
    QMenu *menu = form()->PopupMenu1;

    // actionGeometry is in the menu's own coordinates, so the click goes to the menu and not to
    // the form.
    QTest::mouseClick(menu, button, {}, menu->actionGeometry(form()->Zapisz1).center());

    QVERIFY(!menu->isVisible());
    QCOMPARE(whatRan(), QStringList{"save dialog"});
}

void tst_TForm1::clickOutsideTheMenuClosesItAndRunsNothing_data()
{
    QTest::addColumn<QString>("on");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("Koniec, left button") << "Koniec" << Qt::LeftButton;
    QTest::newRow("Pomoc, left button") << "Pomoc" << Qt::LeftButton;
    QTest::newRow("the viewer, left button") << "viewer" << Qt::LeftButton;
    QTest::newRow("the viewer, right button") << "viewer" << Qt::RightButton;
}

// The click only closes the menu: it reaches neither a button nor the viewer.
void tst_TForm1::clickOutsideTheMenuClosesItAndRunsNothing()
{
    QFETCH(QString, on);
    QFETCH(Qt::MouseButton, button);
    openTheMenuOverAnEdit();
    const QMap<QString, QWidget *> controls{{"Koniec", form()->Button1}, {"Pomoc", form()->btnPomoc},
                                            {"viewer", form()->Memo1}};
    QWidget *control = controls[on];
    // Ten pixels in from the control's lower right corner, a place the menu opened at the viewer's
    // centre should not cover. The check that follows makes sure of it, as a click inside the menu
    // would prove nothing here.
    const QPoint at = control->mapTo(form(), QPoint(control->width() - 10, control->height() - 10));
    QVERIFY(!form()->PopupMenu1->geometry().contains(form()->mapToGlobal(at)));
    // The pressed signals are watched because a press shows at once, while the command behind a
    // button may follow with a delay and be missed.
    QSignalSpy koniecPressed(form()->Button1, &QPushButton::pressed);
    QSignalSpy pomocPressed(form()->btnPomoc, &QPushButton::pressed);

    QTest::mouseClick(form()->windowHandle(), button, {}, at);

    QVERIFY(!form()->PopupMenu1->isVisible());
    QCOMPARE(koniecPressed.count() + pomocPressed.count(), 0);
    QCOMPARE(whatRan(), QStringList{});
    // In the viewer, a click let through would have moved the caret and lost this selection.
    QCOMPARE(selectedRange(form()->Memo1->model().selection()), (SelectedRange{0, 9}));
}

void tst_TForm1::letterFInTheOpenMenuSetsTheViewersFont()
{
    QFont serif(QStringLiteral("DejaVu Serif"));
    serif.setPixelSize(20);
    serif.setItalic(true);
    // The fake dialog answers with both a font and a colour, and both must reach the viewer.
    fakes()->fontDialog.answers = {TextLook{serif, QColor(0x80, 0x00, 0x00)}};
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    pressKey(Qt::Key_End, Qt::ShiftModifier);
    rightClickInTheViewer();
    QTRY_COMPARE(QApplication::activePopupWidget(), form()->PopupMenu1);

    QTest::keyClick(form()->PopupMenu1, Qt::Key_F);

    QCOMPARE(fakes()->fontDialog.runs, 1);
    QCOMPARE(form()->Memo1->font(), serif);
    QCOMPARE(form()->Memo1->palette().color(QPalette::Text), QColor(0x80, 0x00, 0x00));
    QCOMPARE(selectedRange(form()->Memo1->model().selection()), (SelectedRange{0, 8}));
    // A new look is no edit: the text stays unmodified, and the selection and the list's font are
    // left alone too.
    QVERIFY(!form()->Memo1->model().modified());
    QCOMPARE(QFontInfo(form()->FileListBox1->font()).family(), QStringLiteral("Liberation Sans"));
}

void tst_TForm1::failedWriteShowsTheErrorBoxWithAFullStop()
{
    const QString readOnly = folder_->file(QStringLiteral("B.txt"));
    // Taking away the write permission makes the save fail. This needs an ordinary user, since on
    // Unix systems root may write all the same.
    QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    clickEntry(QStringLiteral("B.txt"));
    enterTheViewer();
    typeWidgetText(form()->Memo1, QStringLiteral("!"));

    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Has to be set up before the key is pressed: the error box is modal, so pressKey does not
    // return until something closes it.
    whenModalWidgetOpens([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            QTest::keyClick(box, Qt::Key_Return);
        }
        // Closes whatever is still open if Return did not do it, or if something other than a
        // message box came up. The test then fails on its comparisons instead of hanging.
        if (modal->isVisible())
            modal->close();
    });
    pressKey(Qt::Key_K, Qt::ControlModifier);

    QCOMPARE(text, QStringLiteral("Cannot create file ") + readOnly + QLatin1Char('.'));
    QCOMPARE(caption, QStringLiteral("Zartex"));
    QCOMPARE(icon, QMessageBox::Critical);
    // After a failed save the program must not end, since the edit now exists nowhere but in the
    // viewer. The file keeps its old content.
    QCOMPARE(fakes()->terminate.requests, 0);
    QCOMPARE(folder_->read(QStringLiteral("B.txt")), QByteArray("drugi"));
    QCOMPARE(form()->Memo1->model().wholeText(), QByteArray("!drugi"));
}

// An input method's composition is not yet text: a command that saves the
// viewer takes it in first, as a click in the viewer does.
void tst_TForm1::aCompositionInProgressIsSavedWithTheViewer_data()
{
    QTest::addColumn<bool>("closing");
    QTest::newRow("Zapis zmian w pliku") << false;
    QTest::newRow("Koniec") << true;
}

void tst_TForm1::aCompositionInProgressIsSavedWithTheViewer()
{
    QFETCH(bool, closing);
    clickEntry(QStringLiteral("B.txt"));
    enterTheViewer();
    // An event with a preedit and no commit string leaves the composition open, so the letter is
    // not in the model when the command starts.
    QInputMethodEvent composing(QStringLiteral("ą"), {});
    QApplication::sendEvent(form()->Memo1, &composing);

    if (closing)
        pressKey(Qt::Key_K, Qt::ControlModifier);
    else
        form()->ZapisZmian1Click();

    // The letter becomes one byte in the code page. The literal is split in two because "d" is a
    // hex digit and would otherwise be read as part of the escape.
    QCOMPARE(folder_->read(QStringLiteral("B.txt")), QByteArray("\xB9" "drugi"));
    QCOMPARE(form()->Memo1->model().wholeText(), QByteArray("\xB9" "drugi"));
    QCOMPARE(fakes()->terminate.requests, closing ? 1 : 0);
}

// Picking another file drops the composition with the other edits: the file
// picked shows as it would have with none in progress.
void tst_TForm1::aCompositionInProgressIsNotCarriedIntoAnotherFile()
{
    // The reference picture is taken after the same last step as the picture under test, picking
    // c.txt after B.txt, so that focus and list selection match and a leftover composition would
    // be what differs.
    clickEntry(QStringLiteral("B.txt"));
    clickEntry(QStringLiteral("c.txt"));
    const QImage plain = form()->Memo1->viewport()->grab().toImage();
    clickEntry(QStringLiteral("B.txt"));
    enterTheViewer();
    QInputMethodEvent composing(QStringLiteral("ą"), {});
    QApplication::sendEvent(form()->Memo1, &composing);

    clickEntry(QStringLiteral("c.txt"));

    QCOMPARE(form()->Memo1->model().wholeText(), QByteArray("trzeci\r\n"));
    QCOMPARE(form()->Memo1->viewport()->grab().toImage(), plain);
    QCOMPARE(folder_->read(QStringLiteral("B.txt")), QByteArray("drugi"));
}

#if !defined(ZARTEX_SANITIZED)
// The memory for a pasted text is not to be had: the paste is reported as too
// large for the viewer, which keeps its text, edits and all, to be saved.
void tst_TForm1::aPasteTooLargeForTheMemoryShowsTheCapacityErrorAndChangesNothing()
{
    clickEntry(QStringLiteral("B.txt"));
    enterTheViewer();
    typeWidgetText(form()->Memo1, QStringLiteral("!"));
    // The text is placed on the clipboard while memory can still be had; 32 Mi characters take 64
    // MiB there.
    QApplication::clipboard()->setText(QString(32 * 1024 * 1024, u'x'));
    QString shown;
    // Set up beforehand for the same reason as with any modal box: the key press returns after the
    // box has closed.
    whenModalWidgetOpens([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            shown = box->text();
        modal->close();
    });
    {
        // While this object lives, allocations of 16 MiB or more fail. Even at one byte per
        // character the pasted text needs 32 MiB, and failed() confirms that the limit was really
        // met. The block ends the shortage before the results are looked at.
        const FailingAllocation failing = FailingAllocation::ofAtLeast(16 * 1024 * 1024);
        pressKey(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(failing.failed());
    }
    QCOMPARE(shown, QStringLiteral("Text exceeds memo capacity."));
    QCOMPARE(form()->Memo1->model().wholeText(), QByteArray("!drugi"));
    // The clipboard outlives the test, so the huge text is removed for those that follow.
    QApplication::clipboard()->clear();
    // The viewer must still be usable after the error, so its edited text is saved through the
    // ordinary closing command.
    form()->Button1Click();
    QCOMPARE(folder_->read(QStringLiteral("B.txt")), QByteArray("!drugi"));
}
#endif

void tst_TForm1::shiftF10OpensTheMenuAtTheClientAreasCorner()
{
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    pressKey(Qt::Key_End, Qt::ShiftModifier);

    pressKey(Qt::Key_F10, Qt::ShiftModifier);

    QTRY_COMPARE(QApplication::activePopupWidget(), form()->PopupMenu1);
    // Opened from the keyboard, the menu has no pointer position to go by and stands at the form's
    // client origin.
    QCOMPARE(form()->PopupMenu1->pos(), form()->mapToGlobal(QPoint(0, 0)));
    QCOMPARE(selectedRange(form()->Memo1->model().selection()), (SelectedRange{0, 8}));
    QTest::keyClick(form()->PopupMenu1, Qt::Key_Escape);
}

void tst_TForm1::layoutAsDesigned()
{
    // The numbers add up: 185 for the panel, 4 for the splitter and 499 for the viewer make 688.
    // Inside the panel a frame of 2 on each side leaves 181, and 398 for the list plus 51 for the
    // button bar and the two frames make 453.
    QCOMPARE(form()->size(), QSize(688, 453));
    QCOMPARE(form()->Panel1->geometry(), QRect(0, 0, 185, 453));
    QCOMPARE(form()->Splitter1->geometry(), QRect(185, 0, 4, 453));
    QCOMPARE(form()->Memo1->geometry(), QRect(189, 0, 499, 453));
    QCOMPARE(form()->FileListBox1->geometry(), QRect(2, 2, 181, 398));
    QCOMPARE(form()->Panel3->geometry(), QRect(2, 400, 181, 51));
    QCOMPARE(form()->btnPomoc->geometry(), QRect(8, 16, 75, 25));
    QCOMPARE(form()->Button1->geometry(), QRect(96, 16, 75, 25));
    QVERIFY(!form()->Edit1->isVisible());
    QCOMPARE(form()->Panel1->frameWidth(), 2);
    QCOMPARE(form()->Panel3->frameWidth(), 2);

    // the face the windows were drawn for is missing here: each must resolve to the stand-in
    for (const QWidget *control : std::initializer_list<const QWidget *>{form(), form()->FileListBox1, form()->Memo1})
        QCOMPARE(QFontInfo(control->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(form()->font().pixelSize(), 11);
    QVERIFY(form()->font().bold());
    QCOMPARE(form()->Button1->font(), form()->font());
    QCOMPARE(form()->FileListBox1->font().pixelSize(), 13);
    QVERIFY(form()->FileListBox1->font().bold());
    QCOMPARE(form()->FileListBox1->sizeHintForRow(0), 16);
    QCOMPARE(form()->Memo1->font().pixelSize(), 13);
    QVERIFY(!form()->Memo1->font().bold());
    QCOMPARE(form()->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(form()->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase), QColor(0, 255, 0));
}

void tst_TForm1::resizingKeepsTheLeftPanelsWidth()
{
    // All the extra width goes to the viewer, 900 - 189 = 711. The button bar keeps its height and
    // stays at the bottom: 500 - 2 - 51 = 447.
    form()->resize(900, 500);
    QCOMPARE(form()->Panel1->geometry(), QRect(0, 0, 185, 500));
    QCOMPARE(form()->Memo1->geometry(), QRect(189, 0, 711, 500));
    QCOMPARE(form()->Panel3->geometry(), QRect(2, 447, 181, 51));

    // Narrower than panel and splitter together: the panel still keeps its 185 and the viewer
    // shrinks to nothing, not to a negative width.
    form()->resize(150, 300);
    QCOMPARE(form()->Panel1->width(), 185);
    QCOMPARE(form()->Memo1->width(), 0);
}

void tst_TForm1::keysOfTheWindow_data()
{
    // Each row names the control with the focus, the key, how many requests to end are expected,
    // and the state afterwards. "help" as the focus afterwards stands for the text in the help
    // window.
    QTest::addColumn<QString>("focusOn");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("closes");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<QByteArray>("viewerAfter");
    QTest::addColumn<bool>("helpShown");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const QByteArray shown("Pierwszy\r\nwiersz");
    QTest::newRow("Alt+K in the viewer") << "viewer" << Qt::Key_K << Qt::KeyboardModifiers(Qt::AltModifier) << 1 << "viewer" << shown << false;
    QTest::newRow("Alt+K in the list") << "list" << Qt::Key_K << Qt::KeyboardModifiers(Qt::AltModifier) << 1 << "list" << shown << false;
    // The same letter does different things by focus: in the viewer it is typed, in the list it
    // stays with the list, and on either button it works like the Alt key of the button that has
    // it.
    QTest::newRow("K in the viewer is typed") << "viewer" << Qt::Key_K << none << 0 << "viewer" << QByteArray("kPierwszy\r\nwiersz") << false;
    QTest::newRow("K in the list is the list's") << "list" << Qt::Key_K << none << 0 << "list" << shown << false;
    QTest::newRow("K on Pomoc presses Koniec") << "Pomoc" << Qt::Key_K << none << 1 << "Pomoc" << shown << false;
    QTest::newRow("Shift+K on Koniec presses it") << "Koniec" << Qt::Key_K << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1 << "Koniec" << shown << false;
    QTest::newRow("Enter in the viewer breaks the line") << "viewer" << Qt::Key_Return << none << 0 << "viewer" << QByteArray("\r\nPierwszy\r\nwiersz") << false;
    QTest::newRow("Esc does nothing") << "Koniec" << Qt::Key_Escape << none << 0 << "Koniec" << shown << false;
    // The arrow keys go round the two buttons alone, so either direction from one ends on the
    // other, and the list is never reached.
    QTest::newRow("Right from Koniec") << "Koniec" << Qt::Key_Right << none << 0 << "Pomoc" << shown << false;
    QTest::newRow("Right from Pomoc goes round") << "Pomoc" << Qt::Key_Right << none << 0 << "Koniec" << shown << false;
    QTest::newRow("Down from Koniec") << "Koniec" << Qt::Key_Down << none << 0 << "Pomoc" << shown << false;
    QTest::newRow("Left from Koniec goes round") << "Koniec" << Qt::Key_Left << none << 0 << "Pomoc" << shown << false;
    QTest::newRow("Up from Pomoc") << "Pomoc" << Qt::Key_Up << none << 0 << "Koniec" << shown << false;
    QTest::newRow("Alt+P in the viewer") << "viewer" << Qt::Key_P << Qt::KeyboardModifiers(Qt::AltModifier) << 0 << "help" << shown << true;
    QTest::newRow("P in the viewer is typed") << "viewer" << Qt::Key_P << none << 0 << "viewer" << QByteArray("pPierwszy\r\nwiersz") << false;
    QTest::newRow("P on Koniec presses Pomoc") << "Koniec" << Qt::Key_P << none << 0 << "help" << shown << true;
    QTest::newRow("Enter on Pomoc") << "Pomoc" << Qt::Key_Return << none << 0 << "help" << shown << true;
    QTest::newRow("Space on Pomoc") << "Pomoc" << Qt::Key_Space << none << 0 << "help" << shown << true;
    QTest::newRow("Ctrl+P in the list") << "list" << Qt::Key_P << Qt::KeyboardModifiers(Qt::ControlModifier) << 0 << "help" << shown << true;
}

void tst_TForm1::keysOfTheWindow()
{
    QFETCH(QString, focusOn);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, closes);
    QFETCH(QString, focusAfter);
    QFETCH(QByteArray, viewerAfter);
    QFETCH(bool, helpShown);
    const QMap<QString, QWidget *> controls{{"Koniec", form()->Button1}, {"Pomoc", form()->btnPomoc},
                                            {"list", form()->FileListBox1}, {"viewer", form()->Memo1},
                                            {"help", help()->Memo1}};
    // A file is picked and the caret put at the start even in rows whose focus lies elsewhere, so
    // that viewerAfter can show a key that strayed into the viewer.
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    controls[focusOn]->setFocus();
    QSignalSpy koniecPressed(form()->Button1, &QPushButton::pressed);
    QSignalSpy pomocPressed(form()->btnPomoc, &QPushButton::pressed);

    pressKey(key, modifiers);

    // A command behind a button may run some time after the key, so an expected effect is waited
    // for.
    if (closes)
        QTRY_COMPARE(fakes()->terminate.requests, closes);
    else if (helpShown)
        QTRY_VERIFY(help()->isActiveWindow());
    else // a button fires only some time after it is pressed, and a press comes at once
        QCOMPARE(koniecPressed.count() + pomocPressed.count(), 0);
    // Checked again for all rows: this is what catches an end requested in a row that expects
    // none, or a help window opened where it should not be.
    QCOMPARE(fakes()->terminate.requests, closes);
    QCOMPARE(help()->isVisible(), helpShown);
    QCOMPARE(QApplication::focusWidget(), controls[focusAfter]);
    QCOMPARE(form()->Memo1->model().wholeText(), viewerAfter);
}

void tst_TForm1::tabGoesRoundTheControls()
{
    // The first control stands at the end again, so that the forward loop also covers the step
    // from the viewer back round to Koniec.
    const QList<QWidget *> order{form()->Button1, form()->btnPomoc, form()->FileListBox1, form()->Memo1, form()->Button1};
    QCOMPARE(QApplication::focusWidget(), form()->Button1);
    for (qsizetype i = 1; i < order.size(); ++i) {
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order.at(i));
    }
    // The focus is on the last entry now, so going back starts from the one before it and ends at
    // Koniec.
    for (qsizetype i = order.size() - 2; i >= 0; --i) {
        pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), order.at(i));
    }
    // Tab passed through the viewer in both directions and must not have been typed there. No file
    // was picked, so the text is still empty.
    QCOMPARE(form()->Memo1->model().wholeText(), QByteArray());
}

// Presses at the splitter's centre, moves in two steps and releases at dx. The release is sent
// even after Esc, because the button is still down then and a late release must not move the
// panel. A failed check returns from this helper but not from the test that called it.
void tst_TForm1::dragSplitter(int dx, bool escapeBeforeRelease)
{
    QWindow *window = form()->windowHandle();
    const int widthBefore = form()->Panel1->width();
    const QPoint pressed = form()->Splitter1->geometry().center();
    QTest::mousePress(window, Qt::LeftButton, {}, pressed);
    QTest::mouseMove(window, pressed + QPoint(dx / 2, 0));
    QTest::mouseMove(window, pressed + QPoint(dx, 0));
    QVERIFY(form()->Splitter1->isDragging());
    QCOMPARE(form()->Panel1->width(), widthBefore);
    QCOMPARE(form()->Splitter1->x(), widthBefore);
    if (escapeBeforeRelease) {
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!form()->Splitter1->isDragging());
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, pressed + QPoint(dx, 0));
    QVERIFY(!form()->Splitter1->isDragging());
}

void tst_TForm1::splitterDragSetsThePanelWidthOnRelease_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("width");
    QTest::newRow("narrower") << -100 << 85;
    QTest::newRow("wider") << 200 << 385;
    // 185 - 156 leaves 29, just under 30, so the panel closes fully.
    QTest::newRow("to within 30 of the left edge snaps shut") << -156 << 0;
    // The pointer goes far beyond the window, but the width stops where the viewer still has 30:
    // 688 - 4 - 30 = 654.
    QTest::newRow("as far right as leaves the viewer 30") << 1000 << 654;
}

void tst_TForm1::splitterDragSetsThePanelWidthOnRelease()
{
    QFETCH(int, dx);
    QFETCH(int, width);
    dragSplitter(dx);
    QCOMPARE(form()->Panel1->width(), width);
    QCOMPARE(form()->Splitter1->x(), width);
    // The viewer takes what panel and splitter leave: with a panel of 385 it starts at 389 and is
    // 299 wide.
    QCOMPARE(form()->Memo1->geometry(), QRect(width + 4, 0, 688 - width - 4, 453));
}

void tst_TForm1::shutPanelOpensAgainFromTheLeftEdge()
{
    // Moves the panel's whole width, so the splitter comes to rest at the left edge, where it must
    // still be there to be grabbed for the second drag.
    dragSplitter(-185);
    QCOMPARE(form()->Panel1->width(), 0);
    QCOMPARE(form()->Splitter1->x(), 0);

    dragSplitter(120);
    QCOMPARE(form()->Panel1->width(), 120);
    // Its content has to come back as well, not just the panel's own width.
    QVERIFY(form()->FileListBox1->width() > 0);
}

void tst_TForm1::escDuringASplitterDragChangesNothing()
{
    dragSplitter(-100, true);
    QCOMPARE(form()->Panel1->width(), 185);
    QCOMPARE(form()->Memo1->geometry(), QRect(189, 0, 499, 453));
}

// Unlike Koniec, which writes the edited viewer back, closing the window drops the edit. The whole
// folder is compared, so a stray new file would be noticed too.
void tst_TForm1::closingTheWindowEndsWithoutWriting()
{
    clickEntry(QStringLiteral("B.txt"));
    enterTheViewer();
    typeWidgetText(form()->Memo1, QStringLiteral("zmiana "));
    const FolderContent before = folderContent();

    QVERIFY(form()->close());

    QCOMPARE(fakes()->terminate.requests, 1);
    QCOMPARE(folderContent(), before);
}

void tst_TForm1::rightClickAnywhereOpensTheMenuAtThePointer_data()
{
    QTest::addColumn<QString>("on");
    // These names must match the keys of the map in the test. An unknown one would not fail there
    // but yield the point (0, 0).
    for (const char *control : {"viewer", "list", "button bar", "Koniec", "splitter", "left panel"})
        QTest::newRow(control) << QString::fromLatin1(control);
}

void tst_TForm1::rightClickAnywhereOpensTheMenuAtThePointer()
{
    QFETCH(QString, on);
    clickEntry(QStringLiteral("B.txt"));
    enterTheViewer();
    pressKey(Qt::Key_End, Qt::ShiftModifier);
    const QMap<QString, QPoint> places{
        {"viewer", form()->Memo1->geometry().center()},
        {"list", form()->FileListBox1->mapTo(form(), QPoint(20, 5))},
        {"button bar", form()->Panel3->mapTo(form(), QPoint(90, 45))},
        {"Koniec", form()->Button1->mapTo(form(), form()->Button1->rect().center())},
        {"splitter", form()->Splitter1->geometry().center()},
        {"left panel", form()->Panel1->mapTo(form(), QPoint(1, 100))}};
    const QPoint at = places[on];

    QTest::mouseClick(form()->windowHandle(), Qt::RightButton, {}, at);

    QTRY_COMPARE(QApplication::activePopupWidget(), form()->PopupMenu1);
    QCOMPARE(form()->PopupMenu1->pos(), form()->mapToGlobal(at));
    QCOMPARE(selectedRange(form()->Memo1->model().selection()), (SelectedRange{0, 5}));
    QCOMPARE(form()->catalogue().selectedPath(), folder_->file(QStringLiteral("B.txt")));
    QCOMPARE(form()->FileListBox1->selectionModel()->selectedIndexes().size(), 1);
    QTest::keyClick(form()->PopupMenu1, Qt::Key_Escape);
    QCOMPARE(fakes()->saveDialog.runs + fakes()->openDialog.runs + fakes()->terminate.requests, 0);
}

void tst_TForm1::shortcutsRestWhileADialogIsOpen()
{
    clickEntry(QStringLiteral("B.txt"));
    enterTheViewer();
    // With text selected, the excerpt shortcuts would have something to work on, so their silence
    // is due to the dialog.
    pressKey(Qt::Key_End, Qt::ShiftModifier);
    // exec blocks until the dialog closes, so the keys are pressed from this handler, which then
    // closes the dialog to let the test go on.
    whenModalWidgetOpens([](QWidget *modal) {
        for (const Qt::Key key : {Qt::Key_D, Qt::Key_Z, Qt::Key_K})
            QTest::keyClick(modal->windowHandle(), key, Qt::ControlModifier);
        modal->close();
    });
    QDialog dialog;
    dialog.exec();

    QCOMPARE(fakes()->saveDialog.runs + fakes()->openDialog.runs + fakes()->terminate.requests, 0);
}

void tst_TForm1::shortcutsRestWhileTheHelpWindowIsActive()
{
    clickEntry(QStringLiteral("B.txt"));
    enterTheViewer();
    pressKey(Qt::Key_End, Qt::ShiftModifier);
    pressKey(Qt::Key_P, Qt::ControlModifier);
    QTRY_VERIFY(help()->isActiveWindow());
    // Remembered because Ctrl+P is among the keys pressed below, and a command that ran again
    // might place the window anew.
    const QPoint place = help()->pos();

    for (const Qt::Key key : {Qt::Key_D, Qt::Key_Z, Qt::Key_K, Qt::Key_P})
        QTest::keyClick(help()->windowHandle(), key, Qt::ControlModifier);

    QCOMPARE(fakes()->saveDialog.runs + fakes()->openDialog.runs + fakes()->terminate.requests, 0);
    QVERIFY(help()->isActiveWindow());
    QCOMPARE(help()->pos(), place);
}

void tst_TForm1::closingTheWindowWithHelpOpenEndsTheProgram()
{
    form()->Pomoc1Click();
    QTRY_VERIFY(help()->isActiveWindow());

    // The help window is still visible here, so the end cannot depend on the main window being the
    // last one open. It must be asked for once, not once per window.
    QVERIFY(form()->close());

    QCOMPARE(fakes()->terminate.requests, 1);
}

void tst_TForm1::splitterDragEndsCancelledWhenSomethingTakesIt_data()
{
    QTest::addColumn<QString>("interruption");
    // The test compares these names as strings. A name it does not know would interrupt nothing,
    // and the release at the end would then complete the drag and fail the width check.
    for (const char *way : {"middle button", "right button opens the menu", "Shift+F10 opens the menu",
                            "release lost", "help window in front", "Tab moves the focus"})
        QTest::newRow(way) << QString::fromLatin1(way);
}

// A drag that something else takes away ends as Esc would end it, and holds
// no grab that would swallow the keys typed afterwards.
void tst_TForm1::splitterDragEndsCancelledWhenSomethingTakesIt()
{
    QFETCH(QString, interruption);
    clickEntry(QStringLiteral("B.txt"));
    enterTheViewer();
    QWindow *window = form()->windowHandle();
    const QPoint pressed = form()->Splitter1->geometry().center();
    // A hundred pixels to the left: a drag that was not cancelled would leave the panel 85 wide
    // instead of 185.
    const QPoint moved = pressed - QPoint(100, 0);
    QTest::mousePress(window, Qt::LeftButton, {}, pressed);
    QTest::mouseMove(window, moved);
    QVERIFY(form()->Splitter1->isDragging());

    if (interruption == "middle button") {
        QTest::mouseClick(window, Qt::MiddleButton, {}, moved);
    } else if (interruption == "right button opens the menu") {
        // Just the press, as the menu must open while the left button is still held. The matching
        // release comes in the loop further down.
        QTest::mousePress(window, Qt::RightButton, {}, moved);
        QTRY_COMPARE(QApplication::activePopupWidget(), form()->PopupMenu1);
    } else if (interruption == "Shift+F10 opens the menu") {
        pressKey(Qt::Key_F10, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), form()->PopupMenu1);
    } else if (interruption == "release lost") {
        // the button came up where the window never heard of it
        QTestPrivate::qtestMouseButtons.setFlag(Qt::LeftButton, false);
        QTest::mouseMove(window, moved + QPoint(10, 0));
    } else if (interruption == "help window in front") {
        pressKey(Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(help()->isActiveWindow());
        // The help window is closed and the form brought back, so that the checks below run with
        // the form active as in the other cases.
        help()->close();
        form()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form()));
    } else if (interruption == "Tab moves the focus") {
        pressKey(Qt::Key_Tab);
    }
    // An open menu would take the click and the key that follow, so it is closed before them.
    if (QApplication::activePopupWidget())
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    // Lets go of the buttons that QTest still counts as held, so that none stays down for the next
    // test. In the "release lost" case the left one is already cleared and gets no release.
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
        if (QTestPrivate::qtestMouseButtons.testFlag(button))
            QTest::mouseRelease(window, button, {}, moved);
    }

    QVERIFY(!form()->Splitter1->isDragging());
    // A grab left behind would send later input to the splitter. The click and the "x" typed at
    // the end prove the same from the user's side, by arriving in the viewer.
    QVERIFY(!QWidget::keyboardGrabber());
    QVERIFY(!QWidget::mouseGrabber());
    QCOMPARE(form()->Panel1->width(), 185);
    QCOMPARE(form()->Memo1->geometry(), QRect(189, 0, 499, 453));
    QTest::mouseClick(window, Qt::LeftButton, {}, form()->Memo1->geometry().center());
    pressKey(Qt::Key_X);
    QVERIFY(form()->Memo1->model().wholeText().contains('x'));
    QCOMPARE(fakes()->saveDialog.runs + fakes()->openDialog.runs + fakes()->terminate.requests, 0);
}

void tst_TForm1::viewerShowsItsSelectionOnlyWhileItHasTheFocus_data()
{
    QTest::addColumn<QString>("focusGoes");
    QTest::addColumn<bool>("shown");
    QTest::newRow("stays in the viewer") << "nowhere" << true;
    QTest::newRow("the window's menu opens") << "menu" << true;
    QTest::newRow("Tab to Koniec") << "Tab" << false;
    QTest::newRow("into the help window") << "help" << false;
}

// Whether the selection is drawn is found by comparing pictures: one with the selection, one after
// it is reduced to the caret. If they differ, it was showing.
void tst_TForm1::viewerShowsItsSelectionOnlyWhileItHasTheFocus()
{
    QFETCH(QString, focusGoes);
    QFETCH(bool, shown);
    clickEntry(QStringLiteral("B.txt"));
    enterTheViewer();
    pressKey(Qt::Key_End, Qt::ShiftModifier);

    if (focusGoes == "menu") {
        pressKey(Qt::Key_F10, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), form()->PopupMenu1);
    } else if (focusGoes == "Tab") {
        pressKey(Qt::Key_Tab);
    } else if (focusGoes == "help") {
        pressKey(Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(help()->isActiveWindow());
    }
    // the selection stays for the excerpt commands, whether it shows or not
    QCOMPARE(selectedRange(form()->Memo1->model().selection()), (SelectedRange{0, 5}));
    const QImage selected = form()->Memo1->viewport()->grab().toImage();
    // The selection collapses to where the caret already stands, so the caret itself does not move
    // and cannot make the pictures differ.
    const qsizetype caret = form()->Memo1->model().selection().caret;
    form()->Memo1->model().select({caret, caret});
    QCOMPARE(form()->Memo1->viewport()->grab().toImage() != selected, shown);

    // Leaves no popup open when cleanup closes the window.
    if (QApplication::activePopupWidget())
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
}

QTEST_MAIN(tst_TForm1)
#include "tst_TForm1.moc"
