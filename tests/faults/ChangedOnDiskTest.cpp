// A write back to the viewer's file (Koniec, or "Zapis zmian w pliku" once
// more) must not take back a change another program made to it since the
// viewer's text was last read from it or written to it; an edit made since
// wins over that change.
#include "DiskState.h"
#include "FaultSteps.h"

#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tuple>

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

// Another program adds a line at the end, as `echo line >> a.txt` does.
void appendInPlace(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    ::close(fd);
    ASSERT_TRUE(written);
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

// What another program does to a.txt, whatever it holds by then.
struct ChangeCase
{
    const char *name;
    void (*change)(const TempFolder &);
};

void PrintTo(const ChangeCase &c, std::ostream *out)
{
    *out << c.name;
}

const ChangeCase changes[] = {
    {"RewrittenLonger", [](const TempFolder &f) { f.write("a.txt", f.read("a.txt") + "Dopisek innego programu\n"); }},
    {"Emptied", [](const TempFolder &f) { f.write("a.txt", ""); }},
    {"SameSizeAndTimes", [](const TempFolder &f) { rewriteKeepingSizeAndTimes(f.file("a.txt"), f.read("a.txt").toUpper()); }},
    {"ReplacedBySameSize", [](const TempFolder &f) { replace(f, "a.txt", f.read("a.txt").toUpper()); }},
    {"Appended", [](const TempFolder &f) { appendInPlace(f.file("a.txt"), "Trzecia linia\n"); }},
    {"Removed", [](const TempFolder &f) { ASSERT_TRUE(QFile::remove(f.file("a.txt"))); }},
};

// What the user did in the viewer since picking a.txt, before the change.
struct History
{
    const char *name;
    void (*steps)(ViewerRig &);
    // whether the viewer then holds an edit made after its text was last
    // read or written
    bool editedSince;
};

void PrintTo(const History &h, std::ostream *out)
{
    *out << h.name;
}

const History histories[] = {
    {"Viewed", [](ViewerRig &) {}, false},
    {"Edited", [](ViewerRig &rig) { rig.Memo1.userEdits("Edycja: " + writtenText); }, true},
    {"EditedSaved",
     [](ViewerRig &rig) {
         rig.Memo1.userEdits("Edycja: " + writtenText);
         ASSERT_EQ(saveChanges(rig), QString());
     },
     false},
    {"EditedSavedEditedAgain",
     [](ViewerRig &rig) {
         rig.Memo1.userEdits("Edycja: " + writtenText);
         ASSERT_EQ(saveChanges(rig), QString());
         rig.Memo1.userEdits("Druga edycja: " + writtenText);
     },
     true},
};

DiskState withA(const QByteArray &bytes)
{
    return {{"a.txt", fileEntry(bytes)}};
}

class ChangedOnDisk : public testing::TestWithParam<std::tuple<ChangeCase, History, WritingCommand>>
{
protected:
    void SetUp() override
    {
        folder.write("a.txt", loadedText);
        ASSERT_EQ(rig.start(folder.path()), QString());
        ASSERT_EQ(pick(rig, "a.txt"), QString());
    }

    TempFolder folder;
    ViewerRig rig;
};

TEST_P(ChangedOnDisk, TheWriteLeavesTheChangeUnlessTheViewerWasEditedSince)
{
    const auto &[change, history, write] = GetParam();
    ASSERT_NO_FATAL_FAILURE(history.steps(rig));
    ASSERT_NO_FATAL_FAILURE(change.change(folder));
    const DiskState changed = diskStateOf(folder.path());

    EXPECT_EQ(write.run(rig, folder), QString());
    EXPECT_EQ(diskStateOf(folder.path()), history.editedSince ? withA(rig.Memo1.wholeText()) : changed);
    EXPECT_EQ(rig.application.requests, write.name == closing.name ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Writes, ChangedOnDisk,
    testing::Combine(testing::ValuesIn(changes), testing::ValuesIn(histories), testing::Values(closing, savingChanges)),
    [](const testing::TestParamInfo<ChangedOnDisk::ParamType> &info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name + "_"
            + std::get<2>(info.param).name;
    });

class ChangedOnDiskAfterAReRead : public testing::TestWithParam<ChangeCase>
{
protected:
    TempFolder folder;
    ViewerRig rig;
};

TEST_P(ChangedOnDiskAfterAReRead, TheRememberedFileIsGuardedToo)
{
    folder.write("a.txt", loadedText);
    ASSERT_EQ(rig.start(folder.path()), QString());
    ASSERT_EQ(pick(rig, "a.txt"), QString());
    rig.Memo1.userSelects(0, 8);
    ASSERT_EQ(saveExcerptTo(rig, folder.file("new.txt")), QString());
    ASSERT_EQ(rig.FileListBox1.selectedPath(), QString());
    ASSERT_NO_FATAL_FAILURE(GetParam().change(folder));
    const DiskState changed = diskStateOf(folder.path());

    EXPECT_EQ(closeProgram(rig), QString());
    EXPECT_EQ(diskStateOf(folder.path()), changed);
    EXPECT_EQ(folder.read("new.txt"), "Pierwsza");
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangedOnDiskAfterAReRead, testing::ValuesIn(changes),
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

// Each write after a save writes the file again, edited or not, while no
// other program has changed it.
TEST_F(UnchangedOnDisk, AfterASaveEachWriteWritesTheFileAgain)
{
    folder.write("a.txt", loadedText);
    ASSERT_EQ(rig.start(folder.path()), QString());
    ASSERT_EQ(pick(rig, "a.txt"), QString());
    rig.Memo1.userEdits("Edycja: " + writtenText);
    ASSERT_EQ(saveChanges(rig), QString());
    const ino_t saved = inodeOf(folder.file("a.txt"));

    EXPECT_EQ(saveChanges(rig), QString());
    const ino_t savedAgain = inodeOf(folder.file("a.txt"));
    EXPECT_NE(savedAgain, saved);
    EXPECT_EQ(closeProgram(rig), QString());
    EXPECT_NE(inodeOf(folder.file("a.txt")), savedAgain);
    EXPECT_EQ(folder.read("a.txt"), "Edycja: " + writtenText);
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
