#include "forms/FileListBox.h"
#include "forms/NameField.h"
#include "forms/Unit1.h"
#include "support/TempFolder.h"
#include "support/WidgetDriving.h"
#include "support/WidgetFakes.h"
#include "text/MemoPane.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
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
    void rightClickInTheViewerOpensTheMenuAndKeepsTheSelection();
    void letterAInTheOpenMenuSavesChanges();
    void failedWriteShowsTheErrorBoxWithAFullStop();
    void shiftF10OpensTheMenuAtTheClientAreasCorner();

private:
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void clickEntry(const QString &name);
    void rightClickInTheViewer();
    // Puts the focus in the viewer with the caret at its start.
    void enterTheViewer();
    FolderContent folderContent() const;

    std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<ScriptedWidgetDialog> saveDialog_;
    std::unique_ptr<ScriptedWidgetDialog> openDialog_;
    std::unique_ptr<RecordingWidgetMessages> messages_;
    std::unique_ptr<RecordingWidgetClipboard> clipboard_;
    std::unique_ptr<RecordingWidgetTerminate> terminate_;
    std::unique_ptr<TForm1> form_;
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
    saveDialog_ = std::make_unique<ScriptedWidgetDialog>();
    openDialog_ = std::make_unique<ScriptedWidgetDialog>();
    messages_ = std::make_unique<RecordingWidgetMessages>();
    clipboard_ = std::make_unique<RecordingWidgetClipboard>();
    terminate_ = std::make_unique<RecordingWidgetTerminate>();
    form_ = std::make_unique<TForm1>(folder_->file(QStringLiteral("zartex")),
                                     Form1Services{*saveDialog_, *openDialog_, unusedFontDialog(), *messages_, *clipboard_, *terminate_});
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void tst_TForm1::cleanup()
{
    form_.reset();
    folder_.reset();
}

void tst_TForm1::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // through the window system, to whichever control has the focus
    QTest::keyClick(form_->windowHandle(), key, modifiers);
}

void tst_TForm1::clickEntry(const QString &name)
{
    const int row = int(form_->catalogue().entries().indexOf(name));
    QVERIFY(row >= 0);
    FileListBox *list = form_->FileListBox1;
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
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
    QCOMPARE(terminate_->requests, 1);
    QCOMPARE(folderContent(), before);
}

void tst_TForm1::clickingAnEntryShowsItsFile()
{
    clickEntry(QStringLiteral("B.txt"));
    QCOMPARE(form_->Memo1->wholeText(), QByteArray("drugi"));
    QCOMPARE(form_->Edit1->text(), folder_->file(QStringLiteral("B.txt")));

    clickEntry(QStringLiteral("a.txt"));
    QCOMPARE(form_->Memo1->wholeText(), QByteArray("Pierwszy\r\nwiersz"));
    QVERIFY(!form_->Memo1->modified());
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
    saveDialog_->answers = {excerptFile};
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    typeWidgetText(form_->Memo1, QStringLiteral("X"));
    if (selectLine) {
        pressKey(Qt::Key_Home);
        pressKey(Qt::Key_End, Qt::ShiftModifier);
    }

    pressKey(Qt::Key_Z, Qt::ControlModifier);

    QCOMPARE(saveDialog_->runs, dialogRuns);
    QCOMPARE(form_->Memo1->wholeText(), QByteArray("XPierwszy\r\nwiersz"));
    QVERIFY(form_->Memo1->modified());
    QCOMPARE(QFileInfo::exists(excerptFile), selectLine);
    if (selectLine) {
        QCOMPARE(folder_->read(QStringLiteral("wycinek.txt")), QByteArray("XPierwszy"));
        QCOMPARE(form_->Memo1->selection(), (Selection{0, 0}));
    }
}

void tst_TForm1::ctrlDAppendsTheExcerpt()
{
    openDialog_->answers = {folder_->file(QStringLiteral("c.txt"))};
    clickEntry(QStringLiteral("B.txt"));
    enterTheViewer();
    pressKey(Qt::Key_A, Qt::ControlModifier);

    pressKey(Qt::Key_D, Qt::ControlModifier);

    QCOMPARE(openDialog_->runs, 1);
    QCOMPARE(folder_->read(QStringLiteral("c.txt")), QByteArray("trzeci\r\ndrugi\r\n"));
    QCOMPARE(clipboard_->texts, QStringList{"drugi"});
    QCOMPARE(form_->Memo1->wholeText(), QByteArray("drugi"));
}

void tst_TForm1::ctrlKInTheFileListCloses()
{
    clickEntry(QStringLiteral("B.txt"));
    enterTheViewer();
    typeWidgetText(form_->Memo1, QStringLiteral("!"));
    form_->FileListBox1->setFocus();
    QCOMPARE(QApplication::focusWidget(), form_->FileListBox1);

    pressKey(Qt::Key_K, Qt::ControlModifier);

    QCOMPARE(terminate_->requests, 1);
    QCOMPARE(folder_->read(QStringLiteral("B.txt")), QByteArray("!drugi"));
    QCOMPARE(form_->catalogue().selectedPath(), folder_->file(QStringLiteral("B.txt")));
}

void tst_TForm1::ctrlShiftZMatchesNothing()
{
    saveDialog_->answers = {folder_->file(QStringLiteral("wycinek.txt"))};
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    pressKey(Qt::Key_End, Qt::ShiftModifier);

    pressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);

    QCOMPARE(saveDialog_->runs, 0);
    QCOMPARE(form_->Memo1->wholeText(), QByteArray("Pierwszy\r\nwiersz"));
    QCOMPARE(form_->Memo1->selection(), (Selection{0, 8}));
}

void tst_TForm1::rightClickInTheViewerOpensTheMenuAndKeepsTheSelection()
{
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    pressKey(Qt::Key_Down, Qt::ShiftModifier);
    const Selection selected = form_->Memo1->selection();
    QCOMPARE(selected, (Selection{0, 10}));

    rightClickInTheViewer();

    QTRY_COMPARE(QApplication::activePopupWidget(), form_->PopupMenu1);
    QCOMPARE(form_->Memo1->selection(), selected);
    QCOMPARE(form_->Memo1->wholeText(), QByteArray("Pierwszy\r\nwiersz"));
    QStringList items;
    QStringList letters;
    for (const QAction *item : form_->PopupMenu1->actions()) {
        items.append(item->isSeparator() ? QStringLiteral("-") : QString(item->text()).remove(QLatin1Char('&')));
        if (!item->isSeparator())
            letters.append(QKeySequence::mnemonic(item->text()).toString());
    }
    QCOMPARE(items, (QStringList{"Dodaj zaznaczony tekst do pliku", "Zapisz zaznaczony tekst do pliku",
                                 "Zapis zmian w pliku", "-", "Koniec"}));
    QCOMPARE(letters, (QStringList{"Alt+D", "Alt+Z", "Alt+A", "Alt+K"}));
    QCOMPARE(form_->Zapisz1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));

    QTest::keyClick(form_->PopupMenu1, Qt::Key_Escape);
    QVERIFY(!form_->PopupMenu1->isVisible());
    QCOMPARE(saveDialog_->runs + openDialog_->runs + terminate_->requests, 0);
    QCOMPARE(form_->Memo1->selection(), selected);
}

void tst_TForm1::letterAInTheOpenMenuSavesChanges()
{
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    typeWidgetText(form_->Memo1, QStringLiteral("Ż"));
    rightClickInTheViewer();
    QTRY_COMPARE(QApplication::activePopupWidget(), form_->PopupMenu1);

    QTest::keyClick(form_->PopupMenu1, Qt::Key_A);

    QVERIFY(!form_->PopupMenu1->isVisible());
    QCOMPARE(folder_->read(QStringLiteral("a.txt")), QByteArray("\xAFPierwszy\r\nwiersz"));
    QCOMPARE(terminate_->requests, 0);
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
    QCOMPARE(terminate_->requests, 0);
    QCOMPARE(folder_->read(QStringLiteral("B.txt")), QByteArray("drugi"));
    QCOMPARE(form_->Memo1->wholeText(), QByteArray("!drugi"));
}

void tst_TForm1::shiftF10OpensTheMenuAtTheClientAreasCorner()
{
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    pressKey(Qt::Key_End, Qt::ShiftModifier);

    pressKey(Qt::Key_F10, Qt::ShiftModifier);

    QTRY_COMPARE(QApplication::activePopupWidget(), form_->PopupMenu1);
    QCOMPARE(form_->PopupMenu1->pos(), form_->mapToGlobal(QPoint(0, 0)));
    QCOMPARE(form_->Memo1->selection(), (Selection{0, 8}));
    QTest::keyClick(form_->PopupMenu1, Qt::Key_Escape);
}

QTEST_MAIN(tst_TForm1)
#include "tst_TForm1.moc"
