// A disk that is really full: a small tmpfs, mounted in a mount namespace of
// the test's own child process, filled to its last byte. Mounting takes root,
// which the tests have in CI; elsewhere they say that they did not run.
#include "ChildProcess.h"
#include "DiskState.h"
#include "FaultSteps.h"

#include "support/NotRunHere.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

const QString notRun("not run: ");
const QByteArray formerText("Stary dowcip.\r\n");
const QByteArray editedText("Poprawiony dowcip.\r\n");

// Mounts a small tmpfs on the folder, seen by this process alone, or says
// why it cannot.
QString mountSmallDisk(const QString &folder)
{
    if (::unshare(CLONE_NEWNS) != 0)
        return notRun + "no mount namespace of its own: " + std::strerror(errno);
    // nothing mounted here may reach the rest of the system
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return notRun + "cannot keep mounts private: " + std::strerror(errno);
    if (::mount("zartex-full", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=256k,mode=0700") != 0)
        return notRun + "cannot mount a tmpfs: " + std::strerror(errno);
    return {};
}

// Writes filler until the disk has not one byte left.
QString fill(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder + "/filler.bin").constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return "cannot make the filler";
    const QByteArray chunk(4096, 'f');
    for (size_t size = size_t(chunk.size()); size > 0; size /= 2) {
        while (::write(fd, chunk.constData(), size) > 0) {
        }
    }
    const int error = errno;
    ::close(fd);
    return error == ENOSPC ? QString() : QString("the filler did not fill the disk");
}

class FullDisk : public testing::TestWithParam<WritingCommand>
{
protected:
    TempFolder mountPoint;
};

TEST_P(FullDisk, EveryCommandFailsAndKeepsEveryByte)
{
    if (::geteuid() != 0)
        NOT_RUN_HERE("mounting a file system takes root");
    const QString report = inChild([&] {
        const QString mounted = mountSmallDisk(mountPoint.path());
        if (!mounted.isEmpty())
            return mounted;
        TempFolder &folder = mountPoint;
        folder.write("a.txt", formerText);
        folder.write("other.txt", formerText);
        const QString full = fill(folder.path());
        if (!full.isEmpty())
            return full;
        const DiskState before = diskStateOf(folder.path());

        ViewerRig rig(GetParam().pane);
        if (!rig.start(folder.path()).isEmpty() || !pick(rig, "a.txt").isEmpty())
            return QString("cannot show a.txt");
        rig.Memo1.userEdits(editedText);
        rig.Memo1.userSelectsAll();
        QString result = GetParam().run(rig, folder);
        if (rig.application.requests > 0)
            result += "; the program ended";
        if (diskStateOf(folder.path()) != before)
            result += "; the files changed";
        return result;
    });
    if (report.startsWith(notRun))
        NOT_RUN_HERE(report.toStdString());
    EXPECT_EQ(report, "EWriteError: Stream write error");
}

INSTANTIATE_TEST_SUITE_P(Commands, FullDisk, testing::ValuesIn(onEveryPane({savingChanges, closing, appendingExcerpt, savingExcerpt})),
                         commandName);

} // namespace
