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

    std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<FakeForm1Services> fakes_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<TForm2> help_;
};

void tst_TForm1::initTestCase()
{
    // as the program's entry names the application: the error box's caption
    QApplication::setApplicationName(QStringLiteral("Zartex"));
}

void tst_TForm1::init()
{
    folder_ = std::make_unique<TempFolder>();
    folder_->write(QStringLiteral("c.txt"), "trzeci\r\n");
    folder_->write(QStringLiteral("a.txt"), "Pierwszy\r\nwiersz");
    folder_->write(QStringLiteral("B.txt"), "drugi");
    folder_->write(QStringLiteral("notatki.md"), "nie tekst");
    fakes_ = std::make_unique<FakeForm1Services>();
    form_ = std::make_unique<TForm1>(folder_->file(QStringLiteral("zartex")), fakes_->services());
    help_ = std::make_unique<TForm2>();
    Form2 = help_.get();
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void tst_TForm1::cleanup()
{
    form_.reset();
    help_.reset();
    folder_.reset();
}

void tst_TForm1::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // through the window system, to whichever control has the focus
    QTest::keyClick(form_->windowHandle(), key, modifiers);
}

void tst_TForm1::clickEntry(const QString &name)
{
    clickListEntry(*form_, name);
}

void tst_TForm1::rightClickInTheViewer()
{
    QWidget *viewport = form_->Memo1->viewport();
    const QPoint at = viewport->mapTo(form_.get(), viewport->rect().center());
    QTest::mouseClick(form_->windowHandle(), Qt::RightButton, {}, at);
}

void tst_TForm1::enterTheViewer()
{
    QTest::mouseClick(form_->Memo1->viewport(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), form_->Memo1);
    pressKey(Qt::Key_Home, Qt::ControlModifier);
}

FolderContent tst_TForm1::folderContent() const
{
    FolderContent content;
    for (const QString &name : QDir(folder_->path()).entryList(QDir::Files))
        content.insert(name, folder_->read(name));
    return content;
}

void tst_TForm1::captionAndListOfTheFolder()
{
    QCOMPARE(form_->windowTitle(), QStringLiteral("Zartex wer. 1.1.2003  Kelvor"));
    QAbstractItemModel *shown = form_->FileListBox1->model();
    QStringList names;
    for (int row = 0; row < shown->rowCount(); ++row)
        names.append(shown->index(row, 0).data().toString());
    QCOMPARE(names, (QStringList{"a.txt", "B.txt", "c.txt"}));
    QVERIFY(form_->FileListBox1->selectionModel()->selectedIndexes().isEmpty());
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
    QCOMPARE(QApplication::focusWidget(), form_->Button1);
    pressKey(key);
    QCOMPARE(fakes_->terminate.requests, 1);
    QCOMPARE(folderContent(), before);
}

void tst_TForm1::clickingAnEntryShowsItsFile()
{
    clickEntry(QStringLiteral("B.txt"));
    QCOMPARE(form_->Memo1->model().wholeText(), QByteArray("drugi"));
    QCOMPARE(form_->Edit1->text(), folder_->file(QStringLiteral("B.txt")));

    clickEntry(QStringLiteral("a.txt"));
    QCOMPARE(form_->Memo1->model().wholeText(), QByteArray("Pierwszy\r\nwiersz"));
    QVERIFY(!form_->Memo1->model().modified());
}

void tst_TForm1::ctrlZInTheViewerSavesTheExcerptAndNeverUndoes_data()
{
    QTest::addColumn<bool>("selectLine");
    QTest::addColumn<int>("dialogRuns");
    QTest::newRow("with a selection") << true << 1;
    QTest::newRow("with nothing selected") << false << 0;
}

void tst_TForm1::ctrlZInTheViewerSavesTheExcerptAndNeverUndoes()
{
    QFETCH(bool, selectLine);
    QFETCH(int, dialogRuns);
    const QString excerptFile = folder_->file(QStringLiteral("wycinek.txt"));
    fakes_->saveDialog.answers = {excerptFile};
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    typeWidgetText(form_->Memo1, QStringLiteral("X"));
    if (selectLine) {
        pressKey(Qt::Key_Home);
        pressKey(Qt::Key_End, Qt::ShiftModifier);
    }

    pressKey(Qt::Key_Z, Qt::ControlModifier);

    QCOMPARE(fakes_->saveDialog.runs, dialogRuns);
    QCOMPARE(form_->Memo1->model().wholeText(), QByteArray("XPierwszy\r\nwiersz"));
    QVERIFY(form_->Memo1->model().modified());
    QCOMPARE(QFileInfo::exists(excerptFile), selectLine);
    if (selectLine) {
        QCOMPARE(folder_->read(QStringLiteral("wycinek.txt")), QByteArray("XPierwszy"));
        QCOMPARE(selectedRange(form_->Memo1->model().selection()), (SelectedRange{0, 0}));
    }
}

void tst_TForm1::ctrlDAppendsTheExcerpt()
{
    fakes_->openDialog.answers = {folder_->file(QStringLiteral("c.txt"))};
    clickEntry(QStringLiteral("B.txt"));
    enterTheViewer();
    pressKey(Qt::Key_A, Qt::ControlModifier);

    pressKey(Qt::Key_D, Qt::ControlModifier);

    QCOMPARE(fakes_->openDialog.runs, 1);
    QCOMPARE(folder_->read(QStringLiteral("c.txt")), QByteArray("trzeci\r\ndrugi\r\n"));
    QCOMPARE(fakes_->clipboard.texts, QStringList{"drugi"});
    QCOMPARE(form_->Memo1->model().wholeText(), QByteArray("drugi"));
}

void tst_TForm1::ctrlKInTheFileListCloses()
{
    clickEntry(QStringLiteral("B.txt"));
    enterTheViewer();
    typeWidgetText(form_->Memo1, QStringLiteral("!"));
    form_->FileListBox1->setFocus();
    QCOMPARE(QApplication::focusWidget(), form_->FileListBox1);

    pressKey(Qt::Key_K, Qt::ControlModifier);

    QCOMPARE(fakes_->terminate.requests, 1);
    QCOMPARE(folder_->read(QStringLiteral("B.txt")), QByteArray("!drugi"));
    QCOMPARE(form_->catalogue().selectedPath(), folder_->file(QStringLiteral("B.txt")));
}

void tst_TForm1::ctrlShiftZMatchesNothing()
{
    fakes_->saveDialog.answers = {folder_->file(QStringLiteral("wycinek.txt"))};
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    pressKey(Qt::Key_End, Qt::ShiftModifier);

    pressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);

    QCOMPARE(fakes_->saveDialog.runs, 0);
    QCOMPARE(form_->Memo1->model().wholeText(), QByteArray("Pierwszy\r\nwiersz"));
    QCOMPARE(selectedRange(form_->Memo1->model().selection()), (SelectedRange{0, 8}));
}

void tst_TForm1::undoAndRedoKeysWorkInTheViewerOnlyAndNeverAcrossAPick()
{
    const TextModel &viewer = form_->Memo1->model();
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    pressKey(Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(viewer.wholeText(), QByteArray("Pierwszy\r\nwiersz"));
    QVERIFY(!viewer.modified());

    typeWidgetText(form_->Memo1, QStringLiteral("X "));
    pressKey(Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(viewer.wholeText(), QByteArray("Pierwszy\r\nwiersz"));
    QVERIFY(viewer.modified());
    pressKey(Qt::Key_Backspace, Qt::ShiftModifier | Qt::AltModifier);
    QCOMPARE(viewer.wholeText(), QByteArray("X Pierwszy\r\nwiersz"));
    pressKey(Qt::Key_Backspace, Qt::AltModifier);
    pressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(viewer.wholeText(), QByteArray("X Pierwszy\r\nwiersz"));

    // the list's keys are its own
    form_->FileListBox1->setFocus();
    pressKey(Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(viewer.wholeText(), QByteArray("X Pierwszy\r\nwiersz"));

    clickEntry(QStringLiteral("B.txt"));
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    pressKey(Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(viewer.wholeText(), QByteArray("Pierwszy\r\nwiersz"));
    QVERIFY(!viewer.modified());
    QCOMPARE(fakes_->saveDialog.runs, 0);
    QCOMPARE(fakes_->terminate.requests, 0);
}

void tst_TForm1::rightClickInTheViewerOpensTheMenuAndKeepsTheSelection()
{
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    pressKey(Qt::Key_Down, Qt::ShiftModifier);
    const SelectedRange selected = selectedRange(form_->Memo1->model().selection());
    QCOMPARE(selected, (SelectedRange{0, 10}));

    rightClickInTheViewer();

    QTRY_COMPARE(QApplication::activePopupWidget(), form_->PopupMenu1);
    QCOMPARE(selectedRange(form_->Memo1->model().selection()), selected);
    QCOMPARE(form_->Memo1->model().wholeText(), QByteArray("Pierwszy\r\nwiersz"));
    QStringList items;
    QStringList letters;
    for (const QAction *item : form_->PopupMenu1->actions()) {
        items.append(item->isSeparator() ? QStringLiteral("-") : QString(item->text()).remove(QLatin1Char('&')));
        if (!item->isSeparator())
            letters.append(QKeySequence::mnemonic(item->text()).toString());
    }
    QCOMPARE(items, (QStringList{"Dodaj zaznaczony tekst do pliku", "Zapisz zaznaczony tekst do pliku",
                                 "Zapis zmian w pliku", "-", "Fonty prawego pola", "Pomoc", "-", "Koniec"}));
    QCOMPARE(letters, (QStringList{"Alt+D", "Alt+Z", "Alt+A", "Alt+F", "Alt+P", "Alt+K"}));
    QCOMPARE(form_->Zapisz1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));

    QTest::keyClick(form_->PopupMenu1, Qt::Key_Escape);
    QVERIFY(!form_->PopupMenu1->isVisible());
    QCOMPARE(fakes_->saveDialog.runs + fakes_->openDialog.runs + fakes_->terminate.requests, 0);
    QCOMPARE(selectedRange(form_->Memo1->model().selection()), selected);
}

void tst_TForm1::openTheMenuOverAnEdit()
{
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    typeWidgetText(form_->Memo1, QStringLiteral("Ż"));
    pressKey(Qt::Key_Home);
    pressKey(Qt::Key_End, Qt::ShiftModifier);
    rightClickInTheViewer();
    QTRY_COMPARE(QApplication::activePopupWidget(), form_->PopupMenu1);
}

QStringList tst_TForm1::whatRan() const
{
    QStringList ran;
    if (fakes_->openDialog.runs > 0)
        ran.append(QStringLiteral("open dialog"));
    if (fakes_->saveDialog.runs > 0)
        ran.append(QStringLiteral("save dialog"));
    if (fakes_->fontDialog.runs > 0)
        ran.append(QStringLiteral("font dialog"));
    if (help_->isVisible())
        ran.append(QStringLiteral("help"));
    if (folder_->read(QStringLiteral("a.txt")) != QByteArray("Pierwszy\r\nwiersz"))
        ran.append(QStringLiteral("saved"));
    if (fakes_->terminate.requests > 0)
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
    QTest::newRow("K") << QList<int>{Qt::Key_K} << QStringList{"saved", "end"} << false;
    QTest::newRow("Down, Enter") << QList<int>{Qt::Key_Down, Qt::Key_Return} << QStringList{"open dialog"} << false;
    QTest::newRow("Down twice, Enter") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}
                                       << QStringList{"save dialog"} << false;
    QTest::newRow("Up, Enter") << QList<int>{Qt::Key_Up, Qt::Key_Return} << QStringList{"saved", "end"} << false;
    QTest::newRow("Up twice, Enter over a separator") << QList<int>{Qt::Key_Up, Qt::Key_Up, Qt::Key_Return}
                                                      << QStringList{"help"} << false;
    QTest::newRow("Esc") << QList<int>{Qt::Key_Escape} << QStringList{} << false;
    QTest::newRow("a letter no item has") << QList<int>{Qt::Key_X} << QStringList{} << true;
}

void tst_TForm1::keysInTheOpenMenuChooseAnItem()
{
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, ran);
    QFETCH(bool, stillOpen);
    openTheMenuOverAnEdit();

    for (const int key : keys)
        QTest::keyClick(form_->PopupMenu1, Qt::Key(key));

    QCOMPARE(form_->PopupMenu1->isVisible(), stillOpen);
    QCOMPARE(whatRan(), ran);
    QCOMPARE(selectedRange(form_->Memo1->model().selection()), (SelectedRange{0, 9}));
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
    QMenu *menu = form_->PopupMenu1;

    QTest::mouseClick(menu, button, {}, menu->actionGeometry(form_->Zapisz1).center());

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
    const QMap<QString, QWidget *> controls{{"Koniec", form_->Button1}, {"Pomoc", form_->btnPomoc},
                                            {"viewer", form_->Memo1}};
    QWidget *control = controls[on];
    const QPoint at = control->mapTo(form_.get(), QPoint(control->width() - 10, control->height() - 10));
    QVERIFY(!form_->PopupMenu1->geometry().contains(form_->mapToGlobal(at)));
    QSignalSpy koniecPressed(form_->Button1, &QPushButton::pressed);
    QSignalSpy pomocPressed(form_->btnPomoc, &QPushButton::pressed);

    QTest::mouseClick(form_->windowHandle(), button, {}, at);

    QVERIFY(!form_->PopupMenu1->isVisible());
    QCOMPARE(koniecPressed.count() + pomocPressed.count(), 0);
    QCOMPARE(whatRan(), QStringList{});
    QCOMPARE(selectedRange(form_->Memo1->model().selection()), (SelectedRange{0, 9}));
}

void tst_TForm1::letterFInTheOpenMenuSetsTheViewersFont()
{
    QFont serif(QStringLiteral("DejaVu Serif"));
    serif.setPixelSize(20);
    serif.setItalic(true);
    fakes_->fontDialog.answers = {TextLook{serif, QColor(0x80, 0x00, 0x00)}};
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    pressKey(Qt::Key_End, Qt::ShiftModifier);
    rightClickInTheViewer();
    QTRY_COMPARE(QApplication::activePopupWidget(), form_->PopupMenu1);

    QTest::keyClick(form_->PopupMenu1, Qt::Key_F);

    QCOMPARE(fakes_->fontDialog.runs, 1);
    QCOMPARE(form_->Memo1->font(), serif);
    QCOMPARE(form_->Memo1->palette().color(QPalette::Text), QColor(0x80, 0x00, 0x00));
    QCOMPARE(selectedRange(form_->Memo1->model().selection()), (SelectedRange{0, 8}));
    QVERIFY(!form_->Memo1->model().modified());
    QCOMPARE(QFontInfo(form_->FileListBox1->font()).family(), QStringLiteral("Liberation Sans"));
}

void tst_TForm1::failedWriteShowsTheErrorBoxWithAFullStop()
{
    const QString readOnly = folder_->file(QStringLiteral("B.txt"));
    QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    clickEntry(QStringLiteral("B.txt"));
    enterTheViewer();
    typeWidgetText(form_->Memo1, QStringLiteral("!"));

    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenModalWidgetOpens([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            QTest::keyClick(box, Qt::Key_Return);
        }
        if (modal->isVisible())
            modal->close();
    });
    pressKey(Qt::Key_K, Qt::ControlModifier);

    QCOMPARE(text, QStringLiteral("Cannot create file ") + readOnly + QLatin1Char('.'));
    QCOMPARE(caption, QStringLiteral("Zartex"));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(fakes_->terminate.requests, 0);
    QCOMPARE(folder_->read(QStringLiteral("B.txt")), QByteArray("drugi"));
    QCOMPARE(form_->Memo1->model().wholeText(), QByteArray("!drugi"));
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
    QInputMethodEvent composing(QStringLiteral("ą"), {});
    QApplication::sendEvent(form_->Memo1, &composing);

    if (closing)
        pressKey(Qt::Key_K, Qt::ControlModifier);
    else
        form_->ZapisZmian1Click();

    QCOMPARE(folder_->read(QStringLiteral("B.txt")), QByteArray("\xB9" "drugi"));
    QCOMPARE(form_->Memo1->model().wholeText(), QByteArray("\xB9" "drugi"));
    QCOMPARE(fakes_->terminate.requests, closing ? 1 : 0);
}

// Picking another file drops the composition with the other edits: the file
// picked shows as it would have with none in progress.
void tst_TForm1::aCompositionInProgressIsNotCarriedIntoAnotherFile()
{
    clickEntry(QStringLiteral("B.txt"));
    clickEntry(QStringLiteral("c.txt"));
    const QImage plain = form_->Memo1->viewport()->grab().toImage();
    clickEntry(QStringLiteral("B.txt"));
    enterTheViewer();
    QInputMethodEvent composing(QStringLiteral("ą"), {});
    QApplication::sendEvent(form_->Memo1, &composing);

    clickEntry(QStringLiteral("c.txt"));

    QCOMPARE(form_->Memo1->model().wholeText(), QByteArray("trzeci\r\n"));
    QCOMPARE(form_->Memo1->viewport()->grab().toImage(), plain);
    QCOMPARE(folder_->read(QStringLiteral("B.txt")), QByteArray("drugi"));
}

#if !defined(ZARTEX_SANITIZED)
// The memory for a pasted text is not to be had: the paste is reported as too
// large for the viewer, which keeps its text, edits and all, to be saved.
void tst_TForm1::aPasteTooLargeForTheMemoryShowsTheCapacityErrorAndChangesNothing()
{
    clickEntry(QStringLiteral("B.txt"));
    enterTheViewer();
    typeWidgetText(form_->Memo1, QStringLiteral("!"));
    QApplication::clipboard()->setText(QString(32 * 1024 * 1024, u'x'));
    QString shown;
    whenModalWidgetOpens([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            shown = box->text();
        modal->close();
    });
    {
        const FailingAllocation failing = FailingAllocation::ofAtLeast(16 * 1024 * 1024);
        pressKey(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(failing.failed());
    }
    QCOMPARE(shown, QStringLiteral("Text exceeds memo capacity."));
    QCOMPARE(form_->Memo1->model().wholeText(), QByteArray("!drugi"));
    QApplication::clipboard()->clear();
    form_->Button1Click();
    QCOMPARE(folder_->read(QStringLiteral("B.txt")), QByteArray("!drugi"));
}
#endif

void tst_TForm1::shiftF10OpensTheMenuAtTheClientAreasCorner()
{
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    pressKey(Qt::Key_End, Qt::ShiftModifier);

    pressKey(Qt::Key_F10, Qt::ShiftModifier);

    QTRY_COMPARE(QApplication::activePopupWidget(), form_->PopupMenu1);
    QCOMPARE(form_->PopupMenu1->pos(), form_->mapToGlobal(QPoint(0, 0)));
    QCOMPARE(selectedRange(form_->Memo1->model().selection()), (SelectedRange{0, 8}));
    QTest::keyClick(form_->PopupMenu1, Qt::Key_Escape);
}

void tst_TForm1::layoutAsDesigned()
{
    QCOMPARE(form_->size(), QSize(688, 453));
    QCOMPARE(form_->Panel1->geometry(), QRect(0, 0, 185, 453));
    QCOMPARE(form_->Splitter1->geometry(), QRect(185, 0, 4, 453));
    QCOMPARE(form_->Memo1->geometry(), QRect(189, 0, 499, 453));
    QCOMPARE(form_->FileListBox1->geometry(), QRect(2, 2, 181, 398));
    QCOMPARE(form_->Panel3->geometry(), QRect(2, 400, 181, 51));
    QCOMPARE(form_->btnPomoc->geometry(), QRect(8, 16, 75, 25));
    QCOMPARE(form_->Button1->geometry(), QRect(96, 16, 75, 25));
    QVERIFY(!form_->Edit1->isVisible());
    QCOMPARE(form_->Panel1->frameWidth(), 2);
    QCOMPARE(form_->Panel3->frameWidth(), 2);

    // the face the windows were drawn for is missing here: each must resolve to the stand-in
    for (const QWidget *control : std::initializer_list<const QWidget *>{form_.get(), form_->FileListBox1, form_->Memo1})
        QCOMPARE(QFontInfo(control->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(form_->font().pixelSize(), 11);
    QVERIFY(form_->font().bold());
    QCOMPARE(form_->Button1->font(), form_->font());
    QCOMPARE(form_->FileListBox1->font().pixelSize(), 13);
    QVERIFY(form_->FileListBox1->font().bold());
    QCOMPARE(form_->FileListBox1->sizeHintForRow(0), 16);
    QCOMPARE(form_->Memo1->font().pixelSize(), 13);
    QVERIFY(!form_->Memo1->font().bold());
    QCOMPARE(form_->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(form_->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase), QColor(0, 255, 0));
}

void tst_TForm1::resizingKeepsTheLeftPanelsWidth()
{
    form_->resize(900, 500);
    QCOMPARE(form_->Panel1->geometry(), QRect(0, 0, 185, 500));
    QCOMPARE(form_->Memo1->geometry(), QRect(189, 0, 711, 500));
    QCOMPARE(form_->Panel3->geometry(), QRect(2, 447, 181, 51));

    form_->resize(150, 300);
    QCOMPARE(form_->Panel1->width(), 185);
    QCOMPARE(form_->Memo1->width(), 0);
}

void tst_TForm1::keysOfTheWindow_data()
{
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
    QTest::newRow("K in the viewer is typed") << "viewer" << Qt::Key_K << none << 0 << "viewer" << QByteArray("kPierwszy\r\nwiersz") << false;
    QTest::newRow("K in the list is the list's") << "list" << Qt::Key_K << none << 0 << "list" << shown << false;
    QTest::newRow("K on Pomoc presses Koniec") << "Pomoc" << Qt::Key_K << none << 1 << "Pomoc" << shown << false;
    QTest::newRow("Shift+K on Koniec presses it") << "Koniec" << Qt::Key_K << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1 << "Koniec" << shown << false;
    QTest::newRow("Enter in the viewer breaks the line") << "viewer" << Qt::Key_Return << none << 0 << "viewer" << QByteArray("\r\nPierwszy\r\nwiersz") << false;
    QTest::newRow("Esc does nothing") << "Koniec" << Qt::Key_Escape << none << 0 << "Koniec" << shown << false;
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
    const QMap<QString, QWidget *> controls{{"Koniec", form_->Button1}, {"Pomoc", form_->btnPomoc},
                                            {"list", form_->FileListBox1}, {"viewer", form_->Memo1},
                                            {"help", help_->Memo1}};
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    controls[focusOn]->setFocus();
    QSignalSpy koniecPressed(form_->Button1, &QPushButton::pressed);
    QSignalSpy pomocPressed(form_->btnPomoc, &QPushButton::pressed);

    pressKey(key, modifiers);

    if (closes)
        QTRY_COMPARE(fakes_->terminate.requests, closes);
    else if (helpShown)
        QTRY_VERIFY(help_->isActiveWindow());
    else // a button fires only some time after it is pressed, and a press comes at once
        QCOMPARE(koniecPressed.count() + pomocPressed.count(), 0);
    QCOMPARE(fakes_->terminate.requests, closes);
    QCOMPARE(help_->isVisible(), helpShown);
    QCOMPARE(QApplication::focusWidget(), controls[focusAfter]);
    QCOMPARE(form_->Memo1->model().wholeText(), viewerAfter);
}

void tst_TForm1::tabGoesRoundTheControls()
{
    const QList<QWidget *> order{form_->Button1, form_->btnPomoc, form_->FileListBox1, form_->Memo1, form_->Button1};
    QCOMPARE(QApplication::focusWidget(), form_->Button1);
    for (qsizetype i = 1; i < order.size(); ++i) {
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order.at(i));
    }
    for (qsizetype i = order.size() - 2; i >= 0; --i) {
        pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), order.at(i));
    }
    QCOMPARE(form_->Memo1->model().wholeText(), QByteArray());
}

void tst_TForm1::dragSplitter(int dx, bool escapeBeforeRelease)
{
    QWindow *window = form_->windowHandle();
    const int widthBefore = form_->Panel1->width();
    const QPoint pressed = form_->Splitter1->geometry().center();
    QTest::mousePress(window, Qt::LeftButton, {}, pressed);
    QTest::mouseMove(window, pressed + QPoint(dx / 2, 0));
    QTest::mouseMove(window, pressed + QPoint(dx, 0));
    QVERIFY(form_->Splitter1->isDragging());
    QCOMPARE(form_->Panel1->width(), widthBefore);
    QCOMPARE(form_->Splitter1->x(), widthBefore);
    if (escapeBeforeRelease) {
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!form_->Splitter1->isDragging());
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, pressed + QPoint(dx, 0));
    QVERIFY(!form_->Splitter1->isDragging());
}

void tst_TForm1::splitterDragSetsThePanelWidthOnRelease_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("width");
    QTest::newRow("narrower") << -100 << 85;
    QTest::newRow("wider") << 200 << 385;
    QTest::newRow("to within 30 of the left edge snaps shut") << -156 << 0;
    QTest::newRow("as far right as leaves the viewer 30") << 1000 << 654;
}

void tst_TForm1::splitterDragSetsThePanelWidthOnRelease()
{
    QFETCH(int, dx);
    QFETCH(int, width);
    dragSplitter(dx);
    QCOMPARE(form_->Panel1->width(), width);
    QCOMPARE(form_->Splitter1->x(), width);
    QCOMPARE(form_->Memo1->geometry(), QRect(width + 4, 0, 688 - width - 4, 453));
}

void tst_TForm1::shutPanelOpensAgainFromTheLeftEdge()
{
    dragSplitter(-185);
    QCOMPARE(form_->Panel1->width(), 0);
    QCOMPARE(form_->Splitter1->x(), 0);

    dragSplitter(120);
    QCOMPARE(form_->Panel1->width(), 120);
    QVERIFY(form_->FileListBox1->width() > 0);
}

void tst_TForm1::escDuringASplitterDragChangesNothing()
{
    dragSplitter(-100, true);
    QCOMPARE(form_->Panel1->width(), 185);
    QCOMPARE(form_->Memo1->geometry(), QRect(189, 0, 499, 453));
}

void tst_TForm1::closingTheWindowEndsWithoutWriting()
{
    clickEntry(QStringLiteral("B.txt"));
    enterTheViewer();
    typeWidgetText(form_->Memo1, QStringLiteral("zmiana "));
    const FolderContent before = folderContent();

    QVERIFY(form_->close());

    QCOMPARE(fakes_->terminate.requests, 1);
    QCOMPARE(folderContent(), before);
}

void tst_TForm1::rightClickAnywhereOpensTheMenuAtThePointer_data()
{
    QTest::addColumn<QString>("on");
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
        {"viewer", form_->Memo1->geometry().center()},
        {"list", form_->FileListBox1->mapTo(form_.get(), QPoint(20, 5))},
        {"button bar", form_->Panel3->mapTo(form_.get(), QPoint(90, 45))},
        {"Koniec", form_->Button1->mapTo(form_.get(), form_->Button1->rect().center())},
        {"splitter", form_->Splitter1->geometry().center()},
        {"left panel", form_->Panel1->mapTo(form_.get(), QPoint(1, 100))}};
    const QPoint at = places[on];

    QTest::mouseClick(form_->windowHandle(), Qt::RightButton, {}, at);

    QTRY_COMPARE(QApplication::activePopupWidget(), form_->PopupMenu1);
    QCOMPARE(form_->PopupMenu1->pos(), form_->mapToGlobal(at));
    QCOMPARE(selectedRange(form_->Memo1->model().selection()), (SelectedRange{0, 5}));
    QCOMPARE(form_->catalogue().selectedPath(), folder_->file(QStringLiteral("B.txt")));
    QCOMPARE(form_->FileListBox1->selectionModel()->selectedIndexes().size(), 1);
    QTest::keyClick(form_->PopupMenu1, Qt::Key_Escape);
    QCOMPARE(fakes_->saveDialog.runs + fakes_->openDialog.runs + fakes_->terminate.requests, 0);
}

void tst_TForm1::shortcutsRestWhileADialogIsOpen()
{
    clickEntry(QStringLiteral("B.txt"));
    enterTheViewer();
    pressKey(Qt::Key_End, Qt::ShiftModifier);
    whenModalWidgetOpens([](QWidget *modal) {
        for (const Qt::Key key : {Qt::Key_D, Qt::Key_Z, Qt::Key_K})
            QTest::keyClick(modal->windowHandle(), key, Qt::ControlModifier);
        modal->close();
    });
    QDialog dialog;
    dialog.exec();

    QCOMPARE(fakes_->saveDialog.runs + fakes_->openDialog.runs + fakes_->terminate.requests, 0);
}

void tst_TForm1::shortcutsRestWhileTheHelpWindowIsActive()
{
    clickEntry(QStringLiteral("B.txt"));
    enterTheViewer();
    pressKey(Qt::Key_End, Qt::ShiftModifier);
    pressKey(Qt::Key_P, Qt::ControlModifier);
    QTRY_VERIFY(help_->isActiveWindow());
    const QPoint place = help_->pos();

    for (const Qt::Key key : {Qt::Key_D, Qt::Key_Z, Qt::Key_K, Qt::Key_P})
        QTest::keyClick(help_->windowHandle(), key, Qt::ControlModifier);

    QCOMPARE(fakes_->saveDialog.runs + fakes_->openDialog.runs + fakes_->terminate.requests, 0);
    QVERIFY(help_->isActiveWindow());
    QCOMPARE(help_->pos(), place);
}

void tst_TForm1::closingTheWindowWithHelpOpenEndsTheProgram()
{
    form_->Pomoc1Click();
    QTRY_VERIFY(help_->isActiveWindow());

    QVERIFY(form_->close());

    QCOMPARE(fakes_->terminate.requests, 1);
}

void tst_TForm1::splitterDragEndsCancelledWhenSomethingTakesIt_data()
{
    QTest::addColumn<QString>("interruption");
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
    QWindow *window = form_->windowHandle();
    const QPoint pressed = form_->Splitter1->geometry().center();
    const QPoint moved = pressed - QPoint(100, 0);
    QTest::mousePress(window, Qt::LeftButton, {}, pressed);
    QTest::mouseMove(window, moved);
    QVERIFY(form_->Splitter1->isDragging());

    if (interruption == "middle button") {
        QTest::mouseClick(window, Qt::MiddleButton, {}, moved);
    } else if (interruption == "right button opens the menu") {
        QTest::mousePress(window, Qt::RightButton, {}, moved);
        QTRY_COMPARE(QApplication::activePopupWidget(), form_->PopupMenu1);
    } else if (interruption == "Shift+F10 opens the menu") {
        pressKey(Qt::Key_F10, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), form_->PopupMenu1);
    } else if (interruption == "release lost") {
        // the button came up where the window never heard of it
        QTestPrivate::qtestMouseButtons.setFlag(Qt::LeftButton, false);
        QTest::mouseMove(window, moved + QPoint(10, 0));
    } else if (interruption == "help window in front") {
        pressKey(Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(help_->isActiveWindow());
        help_->close();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    } else if (interruption == "Tab moves the focus") {
        pressKey(Qt::Key_Tab);
    }
    if (QApplication::activePopupWidget())
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
        if (QTestPrivate::qtestMouseButtons.testFlag(button))
            QTest::mouseRelease(window, button, {}, moved);
    }

    QVERIFY(!form_->Splitter1->isDragging());
    QVERIFY(!QWidget::keyboardGrabber());
    QVERIFY(!QWidget::mouseGrabber());
    QCOMPARE(form_->Panel1->width(), 185);
    QCOMPARE(form_->Memo1->geometry(), QRect(189, 0, 499, 453));
    QTest::mouseClick(window, Qt::LeftButton, {}, form_->Memo1->geometry().center());
    pressKey(Qt::Key_X);
    QVERIFY(form_->Memo1->model().wholeText().contains('x'));
    QCOMPARE(fakes_->saveDialog.runs + fakes_->openDialog.runs + fakes_->terminate.requests, 0);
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

void tst_TForm1::viewerShowsItsSelectionOnlyWhileItHasTheFocus()
{
    QFETCH(QString, focusGoes);
    QFETCH(bool, shown);
    clickEntry(QStringLiteral("B.txt"));
    enterTheViewer();
    pressKey(Qt::Key_End, Qt::ShiftModifier);

    if (focusGoes == "menu") {
        pressKey(Qt::Key_F10, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), form_->PopupMenu1);
    } else if (focusGoes == "Tab") {
        pressKey(Qt::Key_Tab);
    } else if (focusGoes == "help") {
        pressKey(Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(help_->isActiveWindow());
    }
    // the selection stays for the excerpt commands, whether it shows or not
    QCOMPARE(selectedRange(form_->Memo1->model().selection()), (SelectedRange{0, 5}));
    const QImage selected = form_->Memo1->viewport()->grab().toImage();
    const qsizetype caret = form_->Memo1->model().selection().caret;
    form_->Memo1->model().select({caret, caret});
    QCOMPARE(form_->Memo1->viewport()->grab().toImage() != selected, shown);

    if (QApplication::activePopupWidget())
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
}

QTEST_MAIN(tst_TForm1)
#include "tst_TForm1.moc"
