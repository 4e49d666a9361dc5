#include "forms/RememberingFileDialog.h"
#include "support/TempFolder.h"
#include "support/WidgetDriving.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QtTest/QtTest>

#include <memory>

namespace {

// What a test saw of the open dialog, read from inside its event loop.
struct SeenDialog
{
    QString title;
    QString folder;
    QString name;
};

QLineEdit *nameField(QWidget *dialog)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

// Answers the next dialog: types name (unless empty) and confirms it with
// Enter, or presses Esc when cancel is set.
void answerNextDialog(SeenDialog &seen, const QString &name, bool cancel = false)
{
    whenModalWidgetOpens([&seen, name, cancel](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QLineEdit *field = dialog ? nameField(dialog) : nullptr;
        if (!field) {
            modal->close();
            return;
        }
        seen = {dialog->windowTitle(), dialog->directory().absolutePath(), field->text()};
        if (!name.isEmpty()) {
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            typeWidgetText(field, name);
            // the completer's list would take the Enter key for itself
            if (field->completer())
                field->completer()->popup()->hide();
        }
        QTest::keyClick(field, cancel ? Qt::Key_Escape : Qt::Key_Return);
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
    void openDialogHasItsTitle();
    void firstUseStartsInTheCurrentFolder();
    void nextUseOpensWithTheConfirmedPath();
    void cancelledUseChangesNothing();

private:
    std::unique_ptr<TempFolder> folder_;
    QString startFolder_;
};

void tst_FileDialogs::init()
{
    startFolder_ = QDir::currentPath();
    folder_ = std::make_unique<TempFolder>();
    folder_->write(QStringLiteral("stary.txt"), "x");
    QDir::setCurrent(folder_->path());
}

void tst_FileDialogs::cleanup()
{
    QDir::setCurrent(startFolder_);
    folder_.reset();
}

void tst_FileDialogs::confirmedNameIsTheFullPath_data()
{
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
    FileDialog &dialog = forSaving ? static_cast<FileDialog &>(save) : open;
    SeenDialog seen;
    answerNextDialog(seen, typed);
    QCOMPARE(dialog.run(), std::optional(folder_->file(confirmed)));
    QCOMPARE(folder_->read(QStringLiteral("stary.txt")), QByteArray("x"));
    QVERIFY(!QFileInfo::exists(folder_->file(QStringLiteral("brak.txt"))));
}

void tst_FileDialogs::openDialogHasItsTitle()
{
    RememberingFileDialog open(openDialogSettings());
    SeenDialog seen;
    answerNextDialog(seen, {}, true);
    QCOMPARE(open.run(), std::nullopt);
    QCOMPARE(seen.title, QStringLiteral("Otwarcie pliku dla dodania tekstu"));
}

void tst_FileDialogs::firstUseStartsInTheCurrentFolder()
{
    QDir(folder_->path()).mkdir(QStringLiteral("teksty"));
    QDir::setCurrent(folder_->file(QStringLiteral("teksty")));
    RememberingFileDialog save(saveDialogSettings());
    SeenDialog seen;
    answerNextDialog(seen, {}, true);
    QCOMPARE(save.run(), std::nullopt);
    QCOMPARE(seen.folder, folder_->file(QStringLiteral("teksty")));
    QCOMPARE(seen.name, QString());
}

void tst_FileDialogs::nextUseOpensWithTheConfirmedPath()
{
    RememberingFileDialog save(saveDialogSettings());
    SeenDialog seen;
    answerNextDialog(seen, QStringLiteral("pierwszy"));
    const QString first = folder_->file(QStringLiteral("pierwszy.txt"));
    QCOMPARE(save.run(), std::optional(first));

    // the current folder no longer leads there: the dialog remembers it
    QDir(folder_->path()).mkdir(QStringLiteral("teksty"));
    QDir::setCurrent(folder_->file(QStringLiteral("teksty")));
    answerNextDialog(seen, {});
    QCOMPARE(save.run(), std::optional(first));
    QCOMPARE(seen.folder, folder_->path());
    QCOMPARE(seen.name, QStringLiteral("pierwszy.txt"));
}

void tst_FileDialogs::cancelledUseChangesNothing()
{
    RememberingFileDialog open(openDialogSettings());
    SeenDialog seen;
    answerNextDialog(seen, QStringLiteral("stary"));
    QCOMPARE(open.run(), std::optional(folder_->file(QStringLiteral("stary.txt"))));

    answerNextDialog(seen, QStringLiteral("inny"), true);
    QCOMPARE(open.run(), std::nullopt);

    answerNextDialog(seen, {});
    QCOMPARE(open.run(), std::optional(folder_->file(QStringLiteral("stary.txt"))));
    QCOMPARE(seen.name, QStringLiteral("stary.txt"));
    QCOMPARE(seen.folder, folder_->path());
}

QTEST_MAIN(tst_FileDialogs)
#include "tst_FileDialogs.moc"
