/*
 * Drives the save and open dialogs by keys and checks the path they give, what they remember for
 * the next use and where they stand on the screen. Each use takes two steps in a fixed order:
 * answerNextDialog arranges the answer, then run opens the dialog and blocks until that answer has
 * closed it. A SeenDialog brings out what the dialog showed before any key was pressed. init gives
 * each test a new folder that holds stary.txt.
 */
#include "forms/RememberingFileDialog.h"
#include "support/DialogPlace.h"
#include "support/TempFolder.h"
#include "support/WidgetDriving.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QScreen>
#include <QtTest/QtTest>

#include <memory>

namespace {

// What a test saw of the open dialog, read from inside its event loop.
struct SeenDialog
{
    QString title;
    QString folder;
    QString name;
    QString fileType;
    QStringList fileTypes;
    // The frame includes the title bar and borders that the window system adds, the client area
    // does not.
    QRect frame;
    QRect client;
    QRect screenArea;
    Qt::WindowModality modality = Qt::NonModal;
};

// The object names here and in fileTypeList are those inside Qt's own file dialog. Where no widget
// has the name the result is null, and answerNextDialog then closes the dialog without an answer.
QLineEdit *nameField(QWidget *dialog)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

QComboBox *fileTypeList(QWidget *dialog)
{
    return dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
}

// Answers the next dialog: moves down the list of types to fileType (when
// given), types name (unless empty) and confirms it with Enter, or presses
// Esc when cancel is set.
void answerNextDialog(SeenDialog &seen, const QString &name, bool cancel = false, int fileType = -1)
{
    // This runs after answerNextDialog has returned, so name is copied, while seen is a reference
    // and must live until run is over.
    whenModalWidgetOpens([&seen, name, cancel, fileType](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QLineEdit *field = dialog ? nameField(dialog) : nullptr;
        QComboBox *types = dialog ? fileTypeList(dialog) : nullptr;
        if (!field || !types) {
            modal->close();
            return;
        }
        QStringList typesShown;
        for (int i = 0; i < types->count(); ++i)
            typesShown.append(types->itemText(i));
        // The values stand in the order of SeenDialog's fields, and are read before the keys below
        // change the name and the type.
        seen = {dialog->windowTitle(), dialog->directory().absolutePath(), field->text(), types->currentText(), typesShown,
                dialog->frameGeometry(), dialog->geometry(), QGuiApplication::primaryScreen()->availableGeometry(),
                dialog->windowModality()};
        // Home goes to the first type whatever was chosen, then each Down moves one on, so 1 picks
        // the second type. With -1 the type stays as the dialog opened.
        if (fileType >= 0) {
            QTest::keyClick(types, Qt::Key_Home);
            for (int i = 0; i < fileType; ++i)
                QTest::keyClick(types, Qt::Key_Down);
        }
        if (!name.isEmpty()) {
            // Selects the name already offered, so that typing replaces it.
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            typeWidgetText(field, name);
            // the completer's list would take the Enter key for itself
            if (field->completer())
                field->completer()->popup()->hide();
        }
        QTest::keyClick(field, cancel ? Qt::Key_Escape : Qt::Key_Return);
        // A dialog that refused the key would keep run from returning; rejecting it lets the test
        // fail on its result instead of hanging.
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace

class tst_FileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void confirmedNameIsTheFullPath_data();
    void confirmedNameIsTheFullPath();
    void openDialogHasItsTitleAndOneFileType();
    void firstUseStartsInTheGivenFolder();
    void nextUseOpensWithTheConfirmedPath();
    void cancelledUseChangesNothing();
    void nextUseOpensWithTheConfirmedFileType_data();
    void nextUseOpensWithTheConfirmedFileType();
    void placedOnTheScreenAndModal_data();
    void placedOnTheScreenAndModal();

private:
    std::unique_ptr<TempFolder> folder_;
    QString startFolder_;
};

void tst_FileDialogs::init()
{
    // The working folder belongs to the whole process and one test changes it, so it is noted here
    // for cleanup.
    startFolder_ = QDir::currentPath();
    folder_ = std::make_unique<TempFolder>();
    folder_->write(QStringLiteral("stary.txt"), "x");
}

void tst_FileDialogs::cleanup()
{
    // Leaves the temporary folder before it is removed, as a test may have made a folder inside it
    // the working one.
    QDir::setCurrent(startFolder_);
    folder_.reset();
}

void tst_FileDialogs::confirmedNameIsTheFullPath_data()
{
    // Both dialogs add .txt to a name that has no extension, "brak" giving "brak.txt", and keep an
    // extension that was typed, as in "nowy.md". A missing file is confirmed by the open dialog
    // too.
    QTest::addColumn<bool>("forSaving");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("confirmed");
    QTest::newRow("save, no extension") << true << QStringLiteral("nowy") << QStringLiteral("nowy.txt");
    QTest::newRow("save, own extension") << true << QStringLiteral("nowy.md") << QStringLiteral("nowy.md");
    // the command itself refuses an existing file, so the dialog asks nothing
    QTest::newRow("save, existing file") << true << QStringLiteral("stary.txt") << QStringLiteral("stary.txt");
    QTest::newRow("open, no extension, missing") << false << QStringLiteral("brak") << QStringLiteral("brak.txt");
    QTest::newRow("open, missing") << false << QStringLiteral("brak.txt") << QStringLiteral("brak.txt");
    QTest::newRow("open, existing") << false << QStringLiteral("stary.txt") << QStringLiteral("stary.txt");
}

void tst_FileDialogs::confirmedNameIsTheFullPath()
{
    QFETCH(bool, forSaving);
    QFETCH(QString, typed);
    QFETCH(QString, confirmed);
    RememberingFileDialog save(saveDialogSettings());
    RememberingFileDialog open(openDialogSettings());
    // The cast gives both branches the type FileDialog, so that dialog refers to one of the two
    // objects and copies neither.
    FileDialog &dialog = forSaving ? static_cast<FileDialog &>(save) : open;
    SeenDialog seen;
    answerNextDialog(seen, typed);
    QCOMPARE(dialog.run(folder_->path()), std::optional(folder_->file(confirmed)));
    // Confirming gives only a path: the existing file keeps its content and the missing one is not
    // created.
    QCOMPARE(folder_->read(QStringLiteral("stary.txt")), QByteArray("x"));
    QVERIFY(!QFileInfo::exists(folder_->file(QStringLiteral("brak.txt"))));
}

void tst_FileDialogs::openDialogHasItsTitleAndOneFileType()
{
    RememberingFileDialog open(openDialogSettings());
    SeenDialog seen;
    answerNextDialog(seen, {}, true);
    QCOMPARE(open.run(folder_->path()), std::nullopt);
    QCOMPARE(seen.title, QStringLiteral("Otwarcie pliku dla dodania tekstu"));
    QCOMPARE(seen.fileTypes, QStringList{"Plik tekstowy"});
}

// the working folder is the list's too, yet the dialog must not depend on it
void tst_FileDialogs::firstUseStartsInTheGivenFolder()
{
    // The working folder is made different from the folder given to run, so a dialog that followed
    // it would show teksty and fail here.
    QDir(folder_->path()).mkdir(QStringLiteral("teksty"));
    QDir::setCurrent(folder_->file(QStringLiteral("teksty")));
    RememberingFileDialog save(saveDialogSettings());
    SeenDialog seen;
    answerNextDialog(seen, {}, true);
    QCOMPARE(save.run(folder_->path()), std::nullopt);
    QCOMPARE(seen.folder, folder_->path());
    QCOMPARE(seen.name, QString());
}

void tst_FileDialogs::nextUseOpensWithTheConfirmedPath()
{
    RememberingFileDialog save(saveDialogSettings());
    SeenDialog seen;
    answerNextDialog(seen, QStringLiteral("pierwszy"));
    const QString first = folder_->file(QStringLiteral("pierwszy.txt"));
    QCOMPARE(save.run(folder_->path()), std::optional(first));

    // the folder given no longer leads there: the dialog remembers it
    QDir(folder_->path()).mkdir(QStringLiteral("teksty"));
    // Nothing is typed, so Enter alone confirms the name the dialog offers.
    answerNextDialog(seen, {});
    QCOMPARE(save.run(folder_->file(QStringLiteral("teksty"))), std::optional(first));
    QCOMPARE(seen.folder, folder_->path());
    QCOMPARE(seen.name, QStringLiteral("pierwszy.txt"));
}

void tst_FileDialogs::cancelledUseChangesNothing()
{
    RememberingFileDialog open(openDialogSettings());
    SeenDialog seen;
    answerNextDialog(seen, QStringLiteral("stary"));
    QCOMPARE(open.run(folder_->path()), std::optional(folder_->file(QStringLiteral("stary.txt"))));

    // A name is typed before Esc, so the third use would show "inny" if a cancelled dialog
    // remembered anything.
    answerNextDialog(seen, QStringLiteral("inny"), true);
    QCOMPARE(open.run(folder_->path()), std::nullopt);

    answerNextDialog(seen, {});
    QCOMPARE(open.run(folder_->path()), std::optional(folder_->file(QStringLiteral("stary.txt"))));
    QCOMPARE(seen.name, QStringLiteral("stary.txt"));
    QCOMPARE(seen.folder, folder_->path());
}

void tst_FileDialogs::nextUseOpensWithTheConfirmedFileType_data()
{
    // The type does not decide the extension: "nowy" becomes "nowy.txt" under either type, and
    // "nowy.md" stays as typed. What must come back at the next use is the type shown and the
    // whole name.
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("confirmed");
    QTest::addColumn<QString>("shownType");
    const QString textFiles = QStringLiteral("Pliki tekstowe (*.TXT)");
    const QString anyFiles = QStringLiteral("Dowolne pliki (*.*)");
    QTest::newRow("text files") << 0 << QStringLiteral("nowy") << QStringLiteral("nowy.txt") << textFiles;
    QTest::newRow("any files") << 1 << QStringLiteral("nowy") << QStringLiteral("nowy.txt") << anyFiles;
    // reopening on the type must not give the remembered name another extension
    QTest::newRow("text files, own extension") << 0 << QStringLiteral("nowy.md") << QStringLiteral("nowy.md") << textFiles;
    QTest::newRow("any files, own extension") << 1 << QStringLiteral("nowy.md") << QStringLiteral("nowy.md") << anyFiles;
}

void tst_FileDialogs::nextUseOpensWithTheConfirmedFileType()
{
    QFETCH(int, fileType);
    QFETCH(QString, typed);
    QFETCH(QString, confirmed);
    QFETCH(QString, shownType);
    RememberingFileDialog save(saveDialogSettings());
    SeenDialog seen;
    // One dialog is used four times. This cancelled use shows the list and the type it starts
    // with, the second confirms a type and a name, the third must show both again and is
    // cancelled, and the fourth confirms with Enter alone.
    answerNextDialog(seen, {}, true);
    QCOMPARE(save.run(folder_->path()), std::nullopt);
    QCOMPARE(seen.fileTypes, (QStringList{"Pliki tekstowe (*.TXT)", "Dowolne pliki (*.*)"}));
    QCOMPARE(seen.fileType, QStringLiteral("Pliki tekstowe (*.TXT)"));

    answerNextDialog(seen, typed, false, fileType);
    QCOMPARE(save.run(folder_->path()), std::optional(folder_->file(confirmed)));

    answerNextDialog(seen, {}, true);
    QCOMPARE(save.run(folder_->path()), std::nullopt);
    QCOMPARE(seen.fileType, shownType);
    QCOMPARE(seen.name, confirmed);

    // the cancelled use changed nothing
    answerNextDialog(seen, {});
    QCOMPARE(save.run(folder_->path()), std::optional(folder_->file(confirmed)));
    QCOMPARE(seen.fileType, shownType);
}

void tst_FileDialogs::placedOnTheScreenAndModal_data()
{
    QTest::addColumn<bool>("forSaving");
    QTest::newRow("save") << true;
    QTest::newRow("open") << false;
}

void tst_FileDialogs::placedOnTheScreenAndModal()
{
    QFETCH(bool, forSaving);
    RememberingFileDialog dialog(forSaving ? saveDialogSettings() : openDialogSettings());
    SeenDialog seen;
    answerNextDialog(seen, {}, true);
    QCOMPARE(dialog.run(folder_->path()), std::nullopt);
    // An empty text means that no fault was found, and QCOMPARE prints any other. The three
    // rectangles were read while the dialog was open, as it has closed by now.
    QCOMPARE(dialogPlaceFault(seen.frame, seen.client, seen.screenArea), QString());
    QCOMPARE(seen.modality, Qt::ApplicationModal);
}

QTEST_MAIN(tst_FileDialogs)
#include "tst_FileDialogs.moc"
