// The close command writes the viewer back even when it was not edited; a
// change another program made to the file meanwhile must survive that.
#include "DiskState.h"
#include "FaultSteps.h"

#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// LF alone, so that the close command's write shows as CR LF
const QByteArray loadedText("Pierwsza linia\nDruga linia\n");
const QByteArray writtenText("Pierwsza linia\r\nDruga linia\r\n");

// Another program writes the file in place, as an editor that does not
// replace files does, and its times are set back as they were: on a file
// system that keeps times to the second, or within one tick of the clock,
// the change leaves size and times alone.
void rewriteKeepingSizeAndTimes(const QString &path, const QByteArray &bytes)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    ASSERT_EQ(bytes.size(), st.st_size);
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const bool written = ::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0) == bytes.size();
    ::close(fd);
    ASSERT_TRUE(written);
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
}

ino_t inodeOf(const QString &path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_ino;
}

// Another program writes a new file and puts it in place of the old one.
void replace(const TempFolder &folder, const QString &name, const QByteArray &bytes)
{
    const QString fresh = folder.write(name + ".new", bytes);
    ASSERT_EQ(::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(folder.file(name)).constData()), 0);
}

struct ChangeCase
{
    const char *name;
    void (*change)(const TempFolder &);
    // what the other program left, or nothing when it removed the file
    std::optional<QByteArray> left;
};

void PrintTo(const ChangeCase &c, std::ostream *out)
{
    *out << c.name;
}

class ChangedOnDisk : public testing::TestWithParam<ChangeCase>
{
protected:
    void SetUp() override
    {
        folder.write("a.txt", loadedText);
        ASSERT_EQ(rig.start(folder.path()), QString());
        ASSERT_EQ(pick(rig, "a.txt"), QString());
    }

    DiskState withA(const std::optional<QByteArray> &bytes) const
    {
        DiskState state;
        if (bytes)
            state["a.txt"] = fileEntry(*bytes);
        return state;
    }

    TempFolder folder;
    ViewerRig rig;
};

TEST_P(ChangedOnDisk, UneditedViewerLeavesTheOtherProgramsChange)
{
    GetParam().change(folder);

    EXPECT_EQ(closeProgram(rig), QString());
    EXPECT_EQ(rig.application.requests, 1);
    EXPECT_EQ(diskStateOf(folder.path()), withA(GetParam().left));
}

TEST_P(ChangedOnDisk, EditedViewerIsWrittenAllTheSame)
{
    GetParam().change(folder);
    rig.Memo1.userEdits("Edycja: " + writtenText);

    EXPECT_EQ(closeProgram(rig), QString());
    EXPECT_EQ(diskStateOf(folder.path()), withA("Edycja: " + writtenText));
}

TEST_P(ChangedOnDisk, AfterTheListWasReReadTheRememberedFileIsGuardedToo)
{
    rig.Memo1.userSelects(0, 8);
    ASSERT_EQ(saveExcerptTo(rig, folder.file("new.txt")), QString());
    ASSERT_EQ(rig.FileListBox1.selectedPath(), QString());
    GetParam().change(folder);

    EXPECT_EQ(closeProgram(rig), QString());
    DiskState expected = withA(GetParam().left);
    expected["new.txt"] = "Pierwsza";
    EXPECT_EQ(diskStateOf(folder.path()), expected);
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangedOnDisk,
    testing::Values(
        ChangeCase{"RewrittenLonger", [](const TempFolder &f) { f.write("a.txt", "Nowa tresc, dluzsza\n"); },
                   "Nowa tresc, dluzsza\n"},
        ChangeCase{"Emptied", [](const TempFolder &f) { f.write("a.txt", ""); }, ""},
        ChangeCase{"SameSizeAndTimes",
                   [](const TempFolder &f) { rewriteKeepingSizeAndTimes(f.file("a.txt"), "Pierwsza linia\nDruga LINIA\n"); },
                   "Pierwsza linia\nDruga LINIA\n"},
        ChangeCase{"ReplacedBySameSize", [](const TempFolder &f) { replace(f, "a.txt", "PIERWSZA LINIA\nDRUGA LINIA\n"); },
                   "PIERWSZA LINIA\nDRUGA LINIA\n"},
        ChangeCase{"Removed", [](const TempFolder &f) { ASSERT_TRUE(QFile::remove(f.file("a.txt"))); }, std::nullopt}),
    [](const testing::TestParamInfo<ChangeCase> &info) { return info.param.name; });

class UnchangedOnDisk : public testing::Test
{
protected:
    TempFolder folder;
    ViewerRig rig;
};

TEST_F(UnchangedOnDisk, UneditedViewerIsWrittenBackAsDesigned)
{
    folder.write("a.txt", loadedText);
    ASSERT_EQ(rig.start(folder.path()), QString());
    ASSERT_EQ(pick(rig, "a.txt"), QString());

    EXPECT_EQ(closeProgram(rig), QString());
    EXPECT_EQ(folder.read("a.txt"), writtenText);
}

// The program's own append to the viewer's file is no other program's change.
TEST_F(UnchangedOnDisk, AfterAnExcerptWasAppendedToItTheFileIsStillWritten)
{
    folder.write("a.txt", loadedText);
    ASSERT_EQ(rig.start(folder.path()), QString());
    ASSERT_EQ(pick(rig, "a.txt"), QString());
    rig.Memo1.userSelects(0, 8);
    ASSERT_EQ(appendExcerptTo(rig, rig.FileListBox1.selectedPath()), QString());
    const QByteArray appended = writtenText + "Pierwsza\r\n";
    ASSERT_EQ(folder.read("a.txt"), appended);
    const ino_t appendedFile = inodeOf(folder.file("a.txt"));

    EXPECT_EQ(closeProgram(rig), QString());
    EXPECT_EQ(folder.read("a.txt"), appended);
    // the bytes are the same as before: the new file shows that it was written
    EXPECT_NE(inodeOf(folder.file("a.txt")), appendedFile);
    EXPECT_EQ(rig.application.requests, 1);
}

TEST_F(UnchangedOnDisk, AChangeAfterTheProgramsOwnAppendIsKept)
{
    folder.write("a.txt", loadedText);
    ASSERT_EQ(rig.start(folder.path()), QString());
    ASSERT_EQ(pick(rig, "a.txt"), QString());
    rig.Memo1.userSelects(0, 8);
    ASSERT_EQ(appendExcerptTo(rig, rig.FileListBox1.selectedPath()), QString());
    const QByteArray theirs("Pierwsza linia\r\nDruga linia\r\nPIERWSZA\r\n");
    rewriteKeepingSizeAndTimes(folder.file("a.txt"), theirs);

    EXPECT_EQ(closeProgram(rig), QString());
    EXPECT_EQ(folder.read("a.txt"), theirs);
}

} // namespace
