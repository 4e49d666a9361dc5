// Files that cannot be shown as they are: gone, a folder, too large, or
// holding zero bytes. Nothing that cannot be shown is ever written over.
#include "DiskState.h"
#include "FaultSteps.h"

#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const QByteArray jokeText("Przychodzi baba do lekarza.\r\n");

class LoadFaults : public testing::Test
{
protected:
    QString listed(const QString &name) const { return rig.FileListBox1.folder() + '/' + name; }

    TempFolder folder;
    ViewerRig rig;
};

TEST_F(LoadFaults, AFileRemovedAfterTheListWasFilledIsNotWrittenAgain)
{
    folder.write("a.txt", jokeText);
    folder.write("b.txt", jokeText);
    ASSERT_EQ(rig.start(folder.path()), QString());
    ASSERT_EQ(pick(rig, "b.txt"), QString());
    rig.Memo1.userEdits("Edycja, " + jokeText);
    ASSERT_TRUE(QFile::remove(folder.file("a.txt")));
    const DiskState before = diskStateOf(folder.path());

    EXPECT_EQ(pick(rig, "a.txt"), cannotOpen(listed("a.txt")));
    EXPECT_TRUE(rig.Memo1.isEmpty());
    EXPECT_FALSE(rig.Memo1.modified());
    EXPECT_EQ(rig.Edit1.text(), listed("a.txt"));

    EXPECT_EQ(closeProgram(rig), QString());
    EXPECT_EQ(rig.application.requests, 1);
    EXPECT_EQ(diskStateOf(folder.path()), before);
}

TEST_F(LoadFaults, AFolderInPlaceOfAListedFileCannotBeOpened)
{
    folder.write("a.txt", jokeText);
    ASSERT_EQ(rig.start(folder.path()), QString());
    ASSERT_TRUE(QFile::remove(folder.file("a.txt")));
    ASSERT_TRUE(QDir(folder.path()).mkdir("a.txt"));
    const DiskState before = diskStateOf(folder.path());

    EXPECT_EQ(pick(rig, "a.txt"), cannotOpen(listed("a.txt")));
    EXPECT_EQ(closeProgram(rig), QString());
    EXPECT_EQ(diskStateOf(folder.path()), before);
}

struct OversizeCase
{
    const char *name;
    // makes big.txt in the folder
    void (*make)(const TempFolder &);
};

void PrintTo(const OversizeCase &c, std::ostream *out)
{
    *out << c.name;
}

class Oversize : public testing::TestWithParam<OversizeCase>
{
protected:
    TempFolder folder;
    ViewerRig rig;
};

TEST_P(Oversize, IsRefusedAndNeverWritten)
{
    GetParam().make(folder);
    folder.write("small.txt", jokeText);
    ASSERT_EQ(rig.start(folder.path()), QString());
    ASSERT_EQ(pick(rig, "small.txt"), QString());
    rig.Memo1.userSelectsAll();
    const DiskState before = diskStateOf(folder.path());
    const QString tooLarge("EInvalidOperation: Text exceeds memo capacity");

    EXPECT_EQ(appendExcerptTo(rig, folder.file("big.txt")), tooLarge);
    EXPECT_EQ(pick(rig, "big.txt"), tooLarge);
    EXPECT_TRUE(rig.Memo1.isEmpty());
    EXPECT_EQ(closeProgram(rig), QString());
    EXPECT_EQ(rig.application.requests, 1);
    EXPECT_EQ(diskStateOf(folder.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Files, Oversize,
    testing::Values(
        OversizeCase{"LargerThanThePane",
                     [](const TempFolder &f) { f.write("big.txt", QByteArray(Pane::capacity + 1, 'x')); }},
        // LF alone becomes CR LF: the file fits, its text does not
        OversizeCase{"TextOutgrowsThePane",
                     [](const TempFolder &f) { f.write("big.txt", QByteArray(Pane::capacity / 2 + 1, '\n')); }}),
    [](const testing::TestParamInfo<OversizeCase> &info) { return info.param.name; });

// The pane ends at a file's first zero byte; the bytes from there on stay
// in the file through every write of it.
class ZeroBytes : public testing::Test
{
protected:
    void SetUp() override
    {
        folder.write("z.txt", shown + kept);
        folder.write("zero.txt", kept);
        ASSERT_EQ(rig.start(folder.path()), QString());
        ASSERT_EQ(pick(rig, "z.txt"), QString());
    }

    const QByteArray shown = "Pierwsza\r\nDruga";
    const QByteArray kept = QByteArray("\0ogon\r\nz zerem\0\xff\x01", 18);
    TempFolder folder;
    ViewerRig rig;
};

TEST_F(ZeroBytes, CloseWithoutAnEditLeavesTheFileAsItWas)
{
    EXPECT_EQ(rig.Memo1.wholeText(), shown);
    EXPECT_EQ(closeProgram(rig), QString());
    EXPECT_EQ(folder.read("z.txt"), shown + kept);
}

TEST_F(ZeroBytes, EverySaveKeepsTheBytesFromTheZeroOn)
{
    rig.Memo1.userEdits("Zero: " + shown);
    EXPECT_EQ(saveChanges(rig), QString());
    EXPECT_EQ(folder.read("z.txt"), "Zero: " + shown + kept);

    rig.Memo1.userEdits("Inny");
    EXPECT_EQ(saveChanges(rig), QString());
    EXPECT_EQ(folder.read("z.txt"), "Inny" + kept);

    EXPECT_EQ(closeProgram(rig), QString());
    EXPECT_EQ(folder.read("z.txt"), "Inny" + kept);
}

TEST_F(ZeroBytes, AppendingKeepsTheBytesOfTheTargetAndOfTheViewersFile)
{
    const QByteArray otherKept("\0jego ogon", 10);
    folder.write("other.txt", "Cudzy\r\n" + otherKept);
    rig.Memo1.userSelects(0, 8);

    EXPECT_EQ(appendExcerptTo(rig, folder.file("other.txt")), QString());
    EXPECT_EQ(folder.read("other.txt"), "Cudzy\r\nPierwsza\r\n" + otherKept);

    rig.Memo1.userSelects(10, 15);
    EXPECT_EQ(appendExcerptTo(rig, folder.file("z.txt")), QString());
    EXPECT_EQ(folder.read("z.txt"), shown + "\r\nDruga" + kept);

    rig.Memo1.userEdits("Nowa " + shown);
    EXPECT_EQ(closeProgram(rig), QString());
    EXPECT_EQ(folder.read("z.txt"), "Nowa " + shown + "\r\nDruga" + kept);
}

TEST_F(ZeroBytes, AFileThatStartsWithZeroShowsNothingAndIsNotEmptied)
{
    ASSERT_EQ(pick(rig, "zero.txt"), QString());
    EXPECT_TRUE(rig.Memo1.isEmpty());
    EXPECT_EQ(closeProgram(rig), QString());
    EXPECT_EQ(rig.application.requests, 1);
    EXPECT_EQ(folder.read("zero.txt"), kept);
}

TEST_F(ZeroBytes, TextTypedIntoAFileThatStartsWithZeroGoesBeforeIt)
{
    ASSERT_EQ(pick(rig, "zero.txt"), QString());
    rig.Memo1.userEdits("Wpisane");
    EXPECT_EQ(saveChanges(rig), QString());
    EXPECT_EQ(folder.read("zero.txt"), "Wpisane" + kept);
}

} // namespace
