// Reads that go wrong: a file the user may not read, a disk that fails
// part-way through a read, a file that changes while it is read or whose
// size the system misreports. The viewer shows exactly what was read, or the
// load's error, and nothing that could not be shown is ever written over.
#include "ChildProcess.h"
#include "DiskState.h"
#include "FaultSteps.h"

#include "support/FaultyCalls.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace {

const QByteArray jokeText("Przychodzi baba do lekarza.\nA lekarz też baba.\n");
const QByteArray jokeShown("Przychodzi baba do lekarza.\r\nA lekarz też baba.\r\n");

// The steps of a user who picks the file, then appends an excerpt of
// a.txt to it, then picks it again and closes the program, each step's
// error and the viewer's text after it.
QString pickAppendPickClose(const TempFolder &folder, const QString &name)
{
    ViewerRig rig;
    QStringList report{rig.start(folder.path())};
    report << pick(rig, name) << rig.Memo1.wholeText();
    if (!pick(rig, "a.txt").isEmpty())
        return "cannot show a.txt";
    rig.Memo1.userSelectsAll();
    report << appendExcerptTo(rig, folder.file(name)) << pick(rig, name) << rig.Memo1.wholeText();
    report << closeProgram(rig) << QString::number(rig.application.requests);
    return report.join(" | ");
}

QString cannotOpenThen(const TempFolder &folder, const QString &name)
{
    const QString error = cannotOpen(folder.file(name));
    return QStringList{"", error, "", error, error, "", "", "1"}.join(" | ");
}

class ReadFaults : public testing::Test
{
protected:
    void SetUp() override
    {
        folder.write("a.txt", jokeText);
        folder.write("b.txt", jokeText);
    }

    TempFolder folder;
};

// As root the file could be read all the same, so the user has none of
// root's privileges.
TEST_F(ReadFaults, AFileTheUserMayNotReadIsNeverWritten)
{
    giveToUnprivilegedUser(folder.path());
    ASSERT_EQ(::chmod(QFile::encodeName(folder.file("b.txt")).constData(), 0200), 0);
    const DiskState before = diskStateOf(folder.path());

    EXPECT_EQ(asUnprivilegedUser([&] { return pickAppendPickClose(folder, "b.txt"); }), cannotOpenThen(folder, "b.txt"));
    EXPECT_EQ(diskStateOf(folder.path()), before);
}

TEST_F(ReadFaults, AnInputOutputErrorPartWayIsTheLoadsErrorAndNothingIsWritten)
{
    const DiskState before = diskStateOf(folder.path());
    FaultyCalls calls;
    calls.readsAtMost = 10;
    int reads = 0;
    calls.beforeStep = [&](const QString &step) {
        return step == "read" && calls.stepPath.endsWith("/b.txt") && ++reads % 2 == 0 ? EIO : 0;
    };

    EXPECT_EQ(pickAppendPickClose(folder, "b.txt"), cannotOpenThen(folder, "b.txt"));
    EXPECT_EQ(diskStateOf(folder.path()), before);
}

struct ChangeCase
{
    const char *name;
    // what happens to b.txt, holding jokeText, as it is first read
    std::function<void(FaultyCalls &, const QString &path)> during;
    // what the viewer then shows, which the close command writes back
    QByteArray shown;
};

void PrintTo(const ChangeCase &c, std::ostream *out)
{
    *out << c.name;
}

class ChangingWhileRead : public ReadFaults, public testing::WithParamInterface<ChangeCase>
{
};

TEST_P(ChangingWhileRead, TheViewerShowsWhatWasReadAndWritesThatBack)
{
    FaultyCalls calls;
    GetParam().during(calls, folder.file("b.txt"));
    ViewerRig rig;
    ASSERT_EQ(rig.start(folder.path()), QString());

    EXPECT_EQ(pick(rig, "b.txt"), QString());
    EXPECT_EQ(rig.Memo1.wholeText(), GetParam().shown);
    EXPECT_EQ(closeProgram(rig), QString());
    EXPECT_EQ(folder.read("b.txt"), GetParam().shown);
    EXPECT_EQ(folder.read("a.txt"), jokeText);
}

// Runs change on the file before the first read, and on no other.
std::function<int(const QString &)> onFirstRead(std::function<void()> change)
{
    return [change, done = false](const QString &step) mutable {
        if (step == "read" && !done) {
            done = true;
            change();
        }
        return 0;
    };
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangingWhileRead,
    testing::Values(
        ChangeCase{"Grows",
                   [](FaultyCalls &calls, const QString &path) {
                       calls.beforeStep = onFirstRead([path] {
                           QFile file(path);
                           if (file.open(QIODevice::Append))
                               file.write("Dopisane.\n");
                       });
                   },
                   jokeShown + "Dopisane.\r\n"},
        ChangeCase{"Shrinks",
                   [](FaultyCalls &calls, const QString &path) {
                       calls.beforeStep = onFirstRead([path] { QFile::resize(path, 11); });
                   },
                   "Przychodzi "},
        // as files of /proc and of some network file systems have it
        ChangeCase{"SizeReportedAsZero",
                   [](FaultyCalls &calls, const QString &) { calls.reportedSize = 0; },
                   jokeShown},
        ChangeCase{"LargerThanItsReportedSize",
                   [](FaultyCalls &calls, const QString &path) {
                       QFile file(path);
                       if (file.open(QIODevice::Append))
                           file.write(QByteArray(20000, 'x'));
                       calls.reportedSize = 5;
                   },
                   jokeShown + QByteArray(20000, 'x')}),
    [](const testing::TestParamInfo<ChangeCase> &info) { return info.param.name; });

} // namespace
