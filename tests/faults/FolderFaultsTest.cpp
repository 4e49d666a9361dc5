// The working folder goes away, or holds entries that are hard to offer:
// names that are not UTF-8 and links that lead nowhere or in circles.
#include "DiskState.h"
#include "FaultSteps.h"

#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const QByteArray jokeText("Przychodzi baba do lekarza.\r\n");

class FolderFaults : public testing::Test
{
protected:
    void link(const char *target, const char *name) const
    {
        // The target is stored as given, so a relative one is resolved from the folder that holds
        // the link.
        ASSERT_EQ(::symlink(target, QFile::encodeName(folder.file(name)).constData()), 0) << name;
    }

    // in any collation order
    QStringList listedNames() const
    {
        QStringList names = rig.FileListBox1.entries();
        names.sort();
        return names;
    }

    TempFolder folder;
    ViewerRig rig;
};

TEST_F(FolderFaults, WorkingFolderRemovedWhileRunningKeepsTheList)
{
    folder.write("a.txt", jokeText);
    folder.write("b.txt", jokeText);
    // A second folder, because the excerpt needs a place to go once the working folder is gone.
    const TempFolder elsewhere;
    ASSERT_EQ(rig.start(folder.path()), QString());
    ASSERT_EQ(pick(rig, "b.txt"), QString());
    const QString shown = rig.FileListBox1.selectedPath();
    // The first ten characters are "Przychodzi", the text expected in new.txt below.
    rig.Memo1.userSelects(0, 10);
    ASSERT_TRUE(QDir(folder.path()).removeRecursively());

    // the excerpt is written; the list's re-read after it fails
    EXPECT_EQ(saveExcerptTo(rig, elsewhere.file("new.txt")), "EInOutError: File not found");
    EXPECT_EQ(diskStateOf(elsewhere.path()), (DiskState{{"new.txt", "Przychodzi"}}));
    EXPECT_EQ(listedNames(), QStringList({"a.txt", "b.txt"}));
    EXPECT_EQ(rig.FileListBox1.selectedPath(), shown);
    EXPECT_EQ(rig.Memo1.selection(), (SelectedRange{0, 10}));
    EXPECT_FALSE(QFileInfo::exists(folder.path()));
}

// A name made on Windows is listed as Windows-1250 reads it and written by
// its own bytes; the UTF-8 name that a lossy decoding would give is another file.
TEST_F(FolderFaults, NamesThatAreNotUtf8AreListedAndWrittenByTheirOwnBytes)
{
    const QByteArrayList notUtf8{"\xff\xfe.txt", "z\xe9.txt", "\xff.txt"};
    folder.write("a.txt", jokeText);
    for (const QByteArray &name : notUtf8)
        writeRawNamed(folder.path(), name, "not UTF-8: " + name);
    const auto cleanUp = qScopeGuard([&] {
        for (const QByteArray &name : notUtf8)
            removeRawNamed(folder.path(), name);
    });
    // U+FFFD written as UTF-8: the name that "\xff.txt" would be decoded to
    writeRawNamed(folder.path(), "\xef\xbf\xbd.txt", "valid");
    const DiskState before = diskStateOf(folder.path());

    ASSERT_EQ(rig.start(folder.path()), QString());
    const QString replacement = QString(QChar::ReplacementCharacter) + ".txt";
    EXPECT_EQ(listedNames(), QStringList({"a.txt", "zé.txt", "˙.txt", "˙ţ.txt", replacement}));

    ASSERT_EQ(pick(rig, "zé.txt"), QString());
    EXPECT_EQ(rig.Memo1.wholeText(), "not UTF-8: z\xe9.txt");
    rig.Memo1.userEdits("still Windows-1250");
    rig.Memo1.userSelectsAll();
    EXPECT_EQ(saveExcerptTo(rig, folder.file("new.txt")), QString());
    EXPECT_EQ(listedNames(), QStringList({"a.txt", "new.txt", "zé.txt", "˙.txt", "˙ţ.txt", replacement}));
    // nothing is selected after the re-read: the picked name is written
    EXPECT_EQ(closeProgram(rig), QString());

    DiskState expected = before;
    expected["z\xe9.txt"] = "still Windows-1250";
    expected["new.txt"] = "still Windows-1250";
    EXPECT_EQ(diskStateOf(folder.path()), expected);
}

TEST_F(FolderFaults, LinksInCirclesOrToNothingAreNotListedNorFollowed)
{
    // loop.txt leads to itself, ping.txt and pong.txt to each other, here.txt to the folder that
    // holds it, and gone.txt to a name that does not exist.
    folder.write("a.txt", jokeText);
    link("loop.txt", "loop.txt");
    link("pong.txt", "ping.txt");
    link("ping.txt", "pong.txt");
    link(".", "here.txt");
    link("missing.txt", "gone.txt");
    const DiskState before = diskStateOf(folder.path());

    ASSERT_EQ(rig.start(folder.path()), QString());
    EXPECT_EQ(rig.FileListBox1.entries(), QStringList({"a.txt"}));
    ASSERT_EQ(pick(rig, "a.txt"), QString());

    const QString exists = QStringLiteral("Taki plik już istnieje. Mam zakaz nadpisywania plików !");
    // The name is taken even though no file can be reached through it, so saving is refused with
    // the message for an existing file and the clipboard stays unset.
    for (const char *name : {"loop.txt", "gone.txt"}) {
        rig.Memo1.userSelects(0, 10);
        EXPECT_EQ(saveExcerptTo(rig, folder.file(name)), QString());
        EXPECT_EQ(rig.messages.texts.takeLast(), exists) << name;
        EXPECT_EQ(rig.clipboard.sets, 0) << name;
    }
    // Appending needs a file to add to. A circle and a link to a folder both count as no file, and
    // the refusal is a message, not an error.
    for (const char *name : {"ping.txt", "here.txt"}) {
        rig.Memo1.userSelects(0, 10);
        EXPECT_EQ(appendExcerptTo(rig, folder.file(name)), QString());
        EXPECT_EQ(rig.messages.texts.takeLast(), "Nie widzę pliku  " + folder.file(name));
    }
    // The snapshot holds each link's target, so a link replaced by a regular file would show here.
    EXPECT_EQ(diskStateOf(folder.path()), before);
}

} // namespace
