// Writes that cannot be done: the disk fills up part-way, the target is
// read-only or not the user's to write, its folder has gone, or it is a
// folder. Whatever the command, the files on disk stay as they were.
#include "ChildProcess.h"
#include "DiskState.h"
#include "FaultSteps.h"

#include "support/NotRunHere.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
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
    return inChild([&]() -> QString {
        const rlimit cap{limit, limit};
        // past the limit a write then fails with EFBIG instead of ending the process
        if (::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &cap) != 0)
            return "cannot limit the file size";
        return scenario();
    });
}

class DiskFull : public testing::TestWithParam<WritingCommand>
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
        ViewerRig rig(GetParam().pane);
        if (!rig.start(folder.path()).isEmpty() || !pick(rig, "a.txt").isEmpty())
            return QString("cannot show a.txt");
        rig.Memo1.userEdits(longText);
        rig.Memo1.userSelectsAll();
        QString result = GetParam().run(rig, folder);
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
                         testing::ValuesIn(onEveryPane({savingChanges, closing, appendingExcerpt, savingExcerpt})),
                         commandName);

// A file without any write permission bit is refused: by root, who could
// write it all the same, and by its owner, who could make it writable.
struct ReadOnlyCase
{
    WritingCommand command;
    bool asOwner;
};

void PrintTo(const ReadOnlyCase &c, std::ostream *out)
{
    *out << c.command.name << (c.asOwner ? ", as the file's owner" : ", as this user");
}

class ReadOnlyTarget : public testing::TestWithParam<ReadOnlyCase>
{
protected:
    TempFolder folder;
};

TEST_P(ReadOnlyTarget, IsRefusedAndKeptAsItWas)
{
    for (const char *name : {"a.txt", "other.txt"}) {
        folder.write(name, formerText);
        ASSERT_EQ(::chmod(QFile::encodeName(folder.file(name)).constData(), 0444), 0);
    }
    const DiskState before = diskStateOf(folder.path());
    const QString target = folder.file(GetParam().command.target);
    const auto scenario = [&] {
        ViewerRig rig;
        if (!rig.start(folder.path()).isEmpty() || !pick(rig, "a.txt").isEmpty())
            return QString("cannot show a.txt");
        rig.Memo1.userEdits(editedText);
        rig.Memo1.userSelectsAll();
        QString result = GetParam().command.run(rig, folder);
        if (rig.application.requests > 0)
            result += "; the program ended";
        return result;
    };

    if (GetParam().asOwner)
        giveToUnprivilegedUser(folder.path());
    const QString report = GetParam().asOwner ? asUnprivilegedUser(scenario) : scenario();
    EXPECT_EQ(report, cannotCreate(target));
    EXPECT_EQ(diskStateOf(folder.path()), before);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

INSTANTIATE_TEST_SUITE_P(Commands, ReadOnlyTarget,
    testing::Values(ReadOnlyCase{savingChanges, false}, ReadOnlyCase{closing, false},
                    ReadOnlyCase{appendingExcerpt, false}, ReadOnlyCase{savingChanges, true},
                    ReadOnlyCase{closing, true}, ReadOnlyCase{appendingExcerpt, true}),
    [](const testing::TestParamInfo<ReadOnlyCase> &info) {
        return info.param.command.name + (info.param.asOwner ? "_AsOwner" : "_AsThisUser");
    });

// Only a user without privileges can be kept from writing: as root these
// would prove nothing.
class NotTheirsToWrite : public testing::TestWithParam<WritingCommand>
{
protected:
    void SetUp() override
    {
        folder.write("a.txt", formerText);
        folder.write("other.txt", formerText);
        giveToUnprivilegedUser(folder.path());
    }

    // Shows a.txt as the unprivileged user, edits and selects it, and runs
    // the command.
    QString runAsUnprivileged()
    {
        return asUnprivilegedUser([&] {
            ViewerRig rig;
            if (!rig.start(folder.path()).isEmpty() || !pick(rig, "a.txt").isEmpty())
                return QString("cannot show a.txt");
            rig.Memo1.userEdits(editedText);
            rig.Memo1.userSelectsAll();
            return GetParam().run(rig, folder);
        });
    }

    TempFolder folder;
};

// The folder is theirs, so a rename could put a new file in place of one
// they may read but not write.
class AnotherUsersFile : public NotTheirsToWrite
{
};

TEST_P(AnotherUsersFile, IsRefused)
{
    if (::geteuid() != 0)
        NOT_RUN_HERE("only root can give a file to another user");
    const QString theirs = folder.file(GetParam().target);
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 0, 0), 0);
    const DiskState before = diskStateOf(folder.path());

    EXPECT_EQ(runAsUnprivileged(), cannotCreate(theirs));
    EXPECT_EQ(diskStateOf(folder.path()), before);
}

TEST_P(NotTheirsToWrite, AFolderTheyMayNotWriteIsRefused)
{
    const QByteArray path = QFile::encodeName(folder.path());
    ASSERT_EQ(::chmod(path.constData(), 0555), 0);
    const DiskState before = diskStateOf(folder.path());

    EXPECT_EQ(runAsUnprivileged(), cannotCreate(folder.file(GetParam().target)));
    EXPECT_EQ(diskStateOf(folder.path()), before);
    ::chmod(path.constData(), 0700);
}

INSTANTIATE_TEST_SUITE_P(Commands, NotTheirsToWrite,
                         testing::Values(savingChanges, closing, appendingExcerpt, savingExcerpt), commandName);
INSTANTIATE_TEST_SUITE_P(Commands, AnotherUsersFile, testing::Values(savingChanges, closing, appendingExcerpt),
                         commandName);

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
