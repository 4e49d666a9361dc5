/*
 * Drives picking, saving and closing against real files in a temporary folder, and checks each
 * command from two sides: the state of the rig's widgets and the bytes on disk. A test writes its
 * files first and then calls start(), which fills the list from that folder. Picking an entry puts
 * its path into Edit1 and its text into Memo1; userEdits replaces that text and raises the
 * modified flag. Failures of run come back as text, with an empty string for success, while those
 * met during a pick gather in rig.errors.
 */
#include "support/QtPrinters.h"
#include "support/TempFolder.h"
#include "support/ViewerRig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class FileCommandsTest : public testing::Test
{
protected:
    // ASSERT_EQ leaves only this helper: after a failed start the calling test is marked as failed
    // but still runs on.
    void start()
    {
        ASSERT_EQ(rig.start(folder.path()), QString());
    }

    // The path the list gives for a file of the working folder.
    QString path(const QString &name) const { return rig.FileListBox1.folder() + QLatin1Char('/') + name; }
    // Reads through the folder and not through the rig, so it tells what was really written,
    // whatever the widgets show.
    QByteArray onDisk(const QString &name) const { return folder.read(name); }
    // Tells a replaced file from an untouched one when both hold the same bytes: a new file beside
    // the old one has another inode number.
    ino_t inodeOf(const QString &name) const
    {
        struct stat st {};
        ::stat(QFile::encodeName(folder.file(name)).constData(), &st);
        return st.st_ino;
    }

    // Declared before the rig, so it is built first and destroyed last: the folder outlives
    // whatever the rig does in it.
    TempFolder folder;
    ViewerRig rig;
};

TEST_F(FileCommandsTest, StartUpListsTheExecutablesFolderAndMakesItCurrent)
{
    // Written in reverse order, so the sorted list cannot come from the order of creation.
    folder.write(QStringLiteral("b.txt"), "B");
    folder.write(QStringLiteral("a.txt"), "A");
    // Moves the current folder away first; otherwise the check of currentPath below could pass
    // without start() having changed anything.
    QDir::setCurrent(QDir::rootPath());
    start();

    EXPECT_EQ(rig.FileListBox1.entries(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    // The system reports the current folder with links resolved, hence the canonical form on the
    // other side.
    EXPECT_EQ(QDir::currentPath(), QFileInfo(folder.path()).canonicalFilePath());
    EXPECT_EQ(rig.FileListBox1.selectedPath(), QString());
    EXPECT_TRUE(rig.Memo1.isEmpty());
    EXPECT_EQ(rig.Edit1.text(), QString());
    EXPECT_TRUE(rig.errors.isEmpty());
}

TEST_F(FileCommandsTest, StartUpInAMissingFolderReportsTheInOutError)
{
    // The folder "gone" is never made, so the failure comes back from start itself and the list
    // stays empty.
    EXPECT_EQ(rig.start(folder.file(QStringLiteral("gone"))), QStringLiteral("EInOutError: File not found"));
    EXPECT_TRUE(rig.FileListBox1.entries().isEmpty());
}

TEST_F(FileCommandsTest, PickingAFileRemembersItAndShowsItsText)
{
    folder.write(QStringLiteral("a.txt"), "Ala\nma kota");
    folder.write(QStringLiteral("b.txt"), "Bolek\r\n");
    start();

    rig.pick(QStringLiteral("a.txt"));
    EXPECT_EQ(rig.Edit1.text(), path(QStringLiteral("a.txt")));
    // The bare LF becomes CR LF on loading, but no line end is added after the last line.
    EXPECT_EQ(rig.Memo1.wholeText(), QByteArray("Ala\r\nma kota"));
    EXPECT_FALSE(rig.Memo1.modified());

    // a click on the entry already shown keeps the edits
    rig.Memo1.userEdits("edited");
    rig.pick(QStringLiteral("a.txt"));
    EXPECT_EQ(rig.Memo1.wholeText(), QByteArray("edited"));
    EXPECT_TRUE(rig.Memo1.modified());

    // another entry drops them without writing
    rig.pick(QStringLiteral("b.txt"));
    EXPECT_EQ(rig.Edit1.text(), path(QStringLiteral("b.txt")));
    EXPECT_EQ(rig.Memo1.wholeText(), QByteArray("Bolek\r\n"));
    EXPECT_FALSE(rig.Memo1.modified());
    // The bare LF is still there: neither the edits nor the converted line ends reached the file.
    EXPECT_EQ(onDisk(QStringLiteral("a.txt")), QByteArray("Ala\nma kota"));
    EXPECT_TRUE(rig.errors.isEmpty());
}

TEST_F(FileCommandsTest, FailedLoadLeavesTheViewerEmptyAndCloseWritesNothing)
{
    folder.write(QStringLiteral("a.txt"), "A");
    folder.write(QStringLiteral("b.txt"), "B");
    start();
    rig.pick(QStringLiteral("a.txt"));
    rig.Memo1.userEdits("edited");
    // Removed only after the list was filled, so the entry can still be picked and the failure
    // comes from opening the file.
    QFile::remove(folder.file(QStringLiteral("b.txt")));

    rig.pick(QStringLiteral("b.txt"));
    EXPECT_EQ(rig.errors, QStringList{QStringLiteral("EFOpenError: Cannot open file ") + path(QStringLiteral("b.txt"))});
    EXPECT_TRUE(rig.Memo1.isEmpty());
    EXPECT_FALSE(rig.Memo1.modified());
    // The remembered name moves on to b.txt although its text could not be loaded, so a.txt is no
    // longer the target of a write.
    EXPECT_EQ(rig.Edit1.text(), path(QStringLiteral("b.txt")));
    EXPECT_EQ(rig.FileListBox1.selectedPath(), path(QStringLiteral("b.txt")));

    // The viewer is empty, so closing skips the write: b.txt is not made anew, and a.txt does not
    // receive the dropped "edited".
    EXPECT_EQ(rig.run(&FileCommands::Button1Click), QString());
    EXPECT_EQ(rig.application.requests, 1);
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("b.txt"))));
    EXPECT_EQ(onDisk(QStringLiteral("a.txt")), QByteArray("A"));
}

TEST_F(FileCommandsTest, SaveChangesWritesOnlyAfterAnEditAndThenEachTime)
{
    folder.write(QStringLiteral("a.txt"), "A\nB");
    start();
    rig.pick(QStringLiteral("a.txt"));

    // Without an edit the save writes nothing. The LF proves it, since a write would have left CR
    // LF there.
    EXPECT_EQ(rig.run(&FileCommands::ZapisZmian1Click), QString());
    EXPECT_EQ(onDisk(QStringLiteral("a.txt")), QByteArray("A\nB"));

    rig.Memo1.userEdits("A\r\nB\r\nC");
    EXPECT_EQ(rig.run(&FileCommands::ZapisZmian1Click), QString());
    EXPECT_EQ(onDisk(QStringLiteral("a.txt")), QByteArray("A\r\nB\r\nC"));

    // the flag stays raised: a second save writes again, a new file
    const ino_t saved = inodeOf(QStringLiteral("a.txt"));
    EXPECT_EQ(rig.run(&FileCommands::ZapisZmian1Click), QString());
    // The bytes are the same after both saves, so only the inode shows that the second one took
    // place.
    EXPECT_NE(inodeOf(QStringLiteral("a.txt")), saved);
    EXPECT_EQ(onDisk(QStringLiteral("a.txt")), QByteArray("A\r\nB\r\nC"));
    EXPECT_TRUE(rig.Memo1.modified());
    EXPECT_EQ(rig.application.requests, 0);

    // An edit down to nothing is saved as an empty file, whereas Button1Click leaves the file
    // alone when the viewer is empty.
    rig.Memo1.userEdits("");
    EXPECT_EQ(rig.run(&FileCommands::ZapisZmian1Click), QString());
    EXPECT_EQ(onDisk(QStringLiteral("a.txt")), QByteArray());
}

// The list lost its selection to a re-read: both commands write to the file
// picked last.
TEST_F(FileCommandsTest, WithNoEntrySelectedTheViewerGoesToTheRememberedName)
{
    folder.write(QStringLiteral("a.txt"), "A");
    start();
    rig.pick(QStringLiteral("a.txt"));
    // The re-read clears the selection but not the name remembered from the last pick.
    rig.FileListBox1.reread();
    ASSERT_EQ(rig.FileListBox1.selectedPath(), QString());

    rig.Memo1.userEdits("saved");
    EXPECT_EQ(rig.run(&FileCommands::ZapisZmian1Click), QString());
    EXPECT_EQ(onDisk(QStringLiteral("a.txt")), QByteArray("saved"));

    rig.Memo1.userEdits("closed");
    EXPECT_EQ(rig.run(&FileCommands::Button1Click), QString());
    EXPECT_EQ(onDisk(QStringLiteral("a.txt")), QByteArray("closed"));
    EXPECT_EQ(rig.application.requests, 1);
}

TEST_F(FileCommandsTest, TextTypedBeforeAnyFileWasPickedHasNowhereToGo)
{
    folder.write(QStringLiteral("a.txt"), "A");
    start();
    rig.Memo1.userEdits("typed");

    // The message ends after "file " because no name has been remembered yet.
    EXPECT_EQ(rig.run(&FileCommands::ZapisZmian1Click), QStringLiteral("EFCreateError: Cannot create file "));
    EXPECT_EQ(rig.run(&FileCommands::Button1Click), QStringLiteral("EFCreateError: Cannot create file "));
    // The close is asked for only after a write that succeeded, so the typed text stays in the
    // viewer.
    EXPECT_EQ(rig.application.requests, 0);
    EXPECT_EQ(rig.Memo1.wholeText(), QByteArray("typed"));
    EXPECT_TRUE(rig.Memo1.modified());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.txt")});
}

TEST_F(FileCommandsTest, ReadOnlyFileIsRefusedAndTheProgramStaysOpen)
{
    // The folder itself stays writable, so only the file's own mode can cause the refusal.
    const QString file = folder.write(QStringLiteral("ro.txt"), "former");
    ::chmod(QFile::encodeName(file).constData(), 0444);
    start();
    rig.pick(QStringLiteral("ro.txt"));
    rig.Memo1.userEdits("edited");
    // A range that is neither empty nor at the start, so that a refused save which moved the
    // selection would show.
    rig.Memo1.userSelects(1, 3);

    const QString refused = QStringLiteral("EFCreateError: Cannot create file ") + path(QStringLiteral("ro.txt"));
    EXPECT_EQ(rig.run(&FileCommands::ZapisZmian1Click), refused);
    EXPECT_EQ(rig.run(&FileCommands::Button1Click), refused);
    EXPECT_EQ(rig.application.requests, 0);
    EXPECT_EQ(onDisk(QStringLiteral("ro.txt")), QByteArray("former"));
    EXPECT_EQ(rig.Memo1.wholeText(), QByteArray("edited"));
    EXPECT_EQ(rig.Memo1.selection(), (SelectedRange{1, 3}));
    EXPECT_TRUE(rig.Memo1.modified());
}

TEST_F(FileCommandsTest, CloseWithAnEmptyViewerWritesNothing)
{
    folder.write(QStringLiteral("a.txt"), "A");
    start();
    EXPECT_EQ(rig.run(&FileCommands::Button1Click), QString());
    EXPECT_EQ(rig.application.requests, 1);

    // emptied by the user: the file stays as it was
    rig.pick(QStringLiteral("a.txt"));
    // The modified flag is up here, yet closing goes by the empty text and does not write.
    rig.Memo1.userEdits("");
    EXPECT_EQ(rig.run(&FileCommands::Button1Click), QString());
    EXPECT_EQ(rig.application.requests, 2);
    EXPECT_EQ(onDisk(QStringLiteral("a.txt")), QByteArray("A"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.txt")});
}

TEST_F(FileCommandsTest, CloseAfterViewingWritesTheFileBackWithCrLf)
{
    folder.write(QStringLiteral("lf.txt"), "A\nB\n");
    folder.write(QStringLiteral("cr.txt"), "A\rB");
    start();
    // A close request is only counted by the rig, so the same viewer can go on to the second file.
    // No edit is made: closing writes whatever text is shown, with LF and a lone CR both turned
    // into CR LF.
    for (const char *name : {"lf.txt", "cr.txt"}) {
        rig.pick(QString::fromLatin1(name));
        EXPECT_EQ(rig.run(&FileCommands::Button1Click), QString());
    }
    EXPECT_EQ(onDisk(QStringLiteral("lf.txt")), QByteArray("A\r\nB\r\n"));
    EXPECT_EQ(onDisk(QStringLiteral("cr.txt")), QByteArray("A\r\nB"));
    EXPECT_EQ(rig.application.requests, 2);
}

} // namespace
