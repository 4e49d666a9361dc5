// Writes that cannot be done: the disk fills up part-way, the target is
// read-only, its folder has gone, or it is a folder. Whatever the command,
// the files on disk stay as they were.
#include "DiskState.h"
#include "FaultSteps.h"

#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QByteArray formerText("Stary dowcip.\r\n");
const QByteArray editedText("Poprawiony dowcip.\r\n");
// larger than the child's file size limit, so a write stops part-way
const QByteArray longText = QByteArray("Nowy, o wiele dluzszy dowcip.\r\n").repeated(4096);
constexpr rlim_t fileSizeLimit = 64 * 1024;

// Runs the scenario in a child process that cannot make any file larger than
// limit bytes, as on a disk that fills up, and returns what it reports.
QString inChildWithFileSizeLimit(rlim_t limit, const std::function<QString()> &scenario)
{
    int report[2];
    if (::pipe(report) != 0)
        return "cannot make a pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        const rlimit cap{limit, limit};
        QString text;
        // past the limit a write then fails with EFBIG instead of ending the process
        if (::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &cap) != 0) {
            text = "cannot limit the file size";
        } else {
            // nothing may unwind into the copy of the test runner in this process
            try {
                text = scenario();
            } catch (...) {
                text = "the scenario threw";
            }
        }
        const QByteArray bytes = text.toUtf8();
        const bool sent = ::write(report[1], bytes.constData(), size_t(bytes.size())) == bytes.size();
        ::_exit(sent ? 0 : 1);
    }
    ::close(report[1]);
    QByteArray bytes;
    char chunk[256];
    ssize_t got;
    while ((got = ::read(report[0], chunk, sizeof chunk)) > 0)
        bytes.append(chunk, got);
    ::close(report[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child process failed: " + QString::fromUtf8(bytes);
    return QString::fromUtf8(bytes);
}

struct CommandCase
{
    const char *name;
    std::function<QString(ViewerRig &, const TempFolder &)> command;
};

void PrintTo(const CommandCase &c, std::ostream *out)
{
    *out << c.name;
}

std::string caseName(const testing::TestParamInfo<CommandCase> &info)
{
    return info.param.name;
}

// The commands that write, with the viewer's text selected: the excerpt
// commands write to other.txt or new.txt.
const CommandCase savingChanges{"SaveChanges", [](ViewerRig &rig, const TempFolder &) { return saveChanges(rig); }};
const CommandCase closing{"Close", [](ViewerRig &rig, const TempFolder &) { return closeProgram(rig); }};
const CommandCase appendingExcerpt{
    "AppendExcerpt", [](ViewerRig &rig, const TempFolder &f) { return appendExcerptTo(rig, f.file("other.txt")); }};
const CommandCase savingExcerpt{
    "SaveExcerpt", [](ViewerRig &rig, const TempFolder &f) { return saveExcerptTo(rig, f.file("new.txt")); }};

class DiskFull : public testing::TestWithParam<CommandCase>
{
protected:
    TempFolder folder;
};

TEST_P(DiskFull, FailsWithWriteErrorAndKeepsEveryFile)
{
    folder.write("a.txt", formerText);
    folder.write("other.txt", formerText);
    const DiskState before = diskStateOf(folder.path());

    const QString report = inChildWithFileSizeLimit(fileSizeLimit, [&] {
        ViewerRig rig;
        if (!rig.start(folder.path()).isEmpty() || !pick(rig, "a.txt").isEmpty())
            return QString("cannot show a.txt");
        rig.Memo1.userEdits(longText);
        rig.Memo1.userSelectsAll();
        QString result = GetParam().command(rig, folder);
        if (rig.Memo1.wholeText() != longText || !rig.Memo1.modified())
            result += "; the viewer changed";
        if (rig.application.requests > 0)
            result += "; the program ended";
        return result;
    });

    EXPECT_EQ(report, "EWriteError: Stream write error");
    EXPECT_EQ(diskStateOf(folder.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Commands, DiskFull,
                         testing::Values(savingChanges, closing, appendingExcerpt, savingExcerpt), caseName);

// A file without any write permission bit is refused, also when the tests
// run as root, who could write it all the same.
class ReadOnlyTarget : public testing::TestWithParam<CommandCase>
{
protected:
    TempFolder folder;
    ViewerRig rig;
};

TEST_P(ReadOnlyTarget, IsRefusedAndKeptAsItWas)
{
    for (const char *name : {"a.txt", "other.txt"}) {
        folder.write(name, formerText);
        ASSERT_EQ(::chmod(QFile::encodeName(folder.file(name)).constData(), 0444), 0);
    }
    ASSERT_EQ(rig.start(folder.path()), QString());
    ASSERT_EQ(pick(rig, "a.txt"), QString());
    rig.Memo1.userEdits(editedText);
    rig.Memo1.userSelectsAll();
    const DiskState before = diskStateOf(folder.path());
    const QString target = std::string_view(GetParam().name) == appendingExcerpt.name
        ? folder.file("other.txt")
        : rig.FileListBox1.selectedPath();

    EXPECT_EQ(GetParam().command(rig, folder), cannotCreate(target));
    EXPECT_EQ(rig.application.requests, 0);
    EXPECT_EQ(diskStateOf(folder.path()), before);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

INSTANTIATE_TEST_SUITE_P(Commands, ReadOnlyTarget, testing::Values(savingChanges, closing, appendingExcerpt),
                         caseName);

class GoneOrFolder : public testing::Test
{
protected:
    void SetUp() override
    {
        folder.write("a.txt", formerText);
        ASSERT_EQ(rig.start(folder.path()), QString());
        ASSERT_EQ(pick(rig, "a.txt"), QString());
        rig.Memo1.userEdits(editedText);
        rig.Memo1.userSelectsAll();
    }

    TempFolder folder;
    ViewerRig rig;
};

TEST_F(GoneOrFolder, CloseAfterTheWorkingFolderVanishedCreatesNothing)
{
    const QString target = rig.FileListBox1.selectedPath();
    ASSERT_TRUE(QDir(folder.path()).removeRecursively());

    EXPECT_EQ(closeProgram(rig), cannotCreate(target));
    EXPECT_EQ(rig.application.requests, 0);
    EXPECT_EQ(saveChanges(rig), cannotCreate(target));
    EXPECT_FALSE(QFileInfo::exists(folder.path()));
    EXPECT_TRUE(rig.Memo1.modified());
}

TEST_F(GoneOrFolder, ExcerptCommandsIntoAVanishedFolderWriteNothing)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("gone"));
    const QString newFile = folder.file("gone/new.txt");
    const QString oldFile = folder.file("gone/old.txt");
    ASSERT_TRUE(QDir(folder.file("gone")).removeRecursively());
    const DiskState before = diskStateOf(folder.path());

    EXPECT_EQ(saveExcerptTo(rig, newFile), cannotCreate(newFile));
    EXPECT_EQ(appendExcerptTo(rig, oldFile), QString());
    EXPECT_EQ(rig.messages.texts, QStringList{"Nie widzę pliku  " + oldFile});
    EXPECT_EQ(diskStateOf(folder.path()), before);
}

TEST_F(GoneOrFolder, AFolderInPlaceOfTheFileIsLeftAlone)
{
    const QString target = rig.FileListBox1.selectedPath();
    // another program puts a folder, with a file in it, where the file was
    ASSERT_TRUE(QFile::remove(target));
    ASSERT_TRUE(QDir(folder.path()).mkdir("a.txt"));
    folder.write("a.txt/inner.txt", formerText);
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub.txt"));
    const DiskState before = diskStateOf(folder.path());

    EXPECT_EQ(saveChanges(rig), cannotCreate(target));
    EXPECT_EQ(closeProgram(rig), cannotCreate(target));
    EXPECT_EQ(saveExcerptTo(rig, folder.file("sub.txt")), cannotCreate(folder.file("sub.txt")));
    EXPECT_EQ(appendExcerptTo(rig, folder.file("sub.txt")), QString());
    EXPECT_EQ(rig.messages.texts, QStringList{"Nie widzę pliku  " + folder.file("sub.txt")});
    EXPECT_EQ(diskStateOf(folder.path()), before);
}

} // namespace
