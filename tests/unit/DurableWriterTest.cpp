// The order of the writer's steps, seen through its system calls: a crash or
// a failed step anywhere before the rename leaves the former file.
#include "support/Failure.h"
#include "support/FaultyCalls.h"
#include "support/QtPrinters.h"
#include "support/TempFolder.h"
#include "text/disk/DurableWriter.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Hidden is needed to see the writer's working copy, whose name starts with a dot; without it a
// copy left behind would go unnoticed.
QStringList entriesOf(const TempFolder &folder)
{
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// The steps that make a write durable, in the order they were taken.
QStringList durabilitySteps(const FaultyCalls &calls)
{
    // Other recorded steps, such as fstat and fchmod, are dropped, so the tests compare just the
    // order that durability rests on.
    const QStringList kept{"create", "write", "fdatasync", "close new", "rename", "fsync folder"};
    QStringList steps;
    for (const QString &step : calls.steps) {
        if (kept.contains(step))
            steps.append(step);
    }
    return steps;
}

TEST(DurableWriter, ReplacesThroughAHiddenFileBesideTheTargetSyncedBeforeAndAfterTheRename)
{
    const TempFolder folder;
    const QString path = folder.write(QStringLiteral("a.txt"), "former");
    FaultyCalls calls;

    DurableWriter::replace(path, "new");

    // The data is synced before the rename, so the name never leads to unwritten contents after a
    // crash; the folder is synced after it, so that the rename itself lasts.
    EXPECT_EQ(durabilitySteps(calls), QStringList({"create", "write", "fdatasync", "close new", "rename", "fsync folder"}));
    ASSERT_EQ(calls.createdPaths.size(), 1);
    // The copy lies in the target's own folder because a rename cannot cross file systems. The
    // rest of its name varies, so the start alone is compared.
    EXPECT_TRUE(calls.createdPaths[0].startsWith(QFile::encodeName(folder.path()) + "/.a.txt."));
    EXPECT_EQ(folder.read(QStringLiteral("a.txt")), QByteArray("new"));
    EXPECT_EQ(entriesOf(folder), QStringList{"a.txt"});
}

TEST(DurableWriter, CreatesANewFileSyncedWithItsFolder)
{
    const TempFolder folder;
    FaultyCalls calls;

    EXPECT_TRUE(DurableWriter::create(folder.file(QStringLiteral("new.txt")), "excerpt"));

    // No rename is among the steps, as there is no former file to protect. The folder is still
    // synced, or the new name could be lost in a crash.
    EXPECT_EQ(durabilitySteps(calls), QStringList({"create", "write", "fdatasync", "close new", "fsync folder"}));
    EXPECT_EQ(folder.read(QStringLiteral("new.txt")), QByteArray("excerpt"));
}

TEST(DurableWriter, ShortWritesAndInterruptionsStillWriteEveryByte)
{
    const TempFolder folder;
    const QString path = folder.write(QStringLiteral("a.txt"), "former");
    // 20 bytes repeated 100 times make 2000, which at seven bytes a write takes at least 286
    // writes.
    const QByteArray bytes = QByteArray("Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1.\r\n").repeated(100);
    FaultyCalls calls;
    calls.writesAtMost = 7;
    int writes = 0;
    // A returned errno fails the step and 0 lets it through. Every second write is interrupted;
    // other steps are not counted, since && stops at the name.
    calls.beforeStep = [&](const QString &step) { return step == "write" && ++writes % 2 == 0 ? EINTR : 0; };

    DurableWriter::replace(path, bytes);
    EXPECT_TRUE(DurableWriter::create(folder.file(QStringLiteral("new.txt")), bytes));

    EXPECT_EQ(folder.read(QStringLiteral("a.txt")), bytes);
    EXPECT_EQ(folder.read(QStringLiteral("new.txt")), bytes);
}

// EINVAL is how a file system says it cannot sync a folder: nothing is lost.
TEST(DurableWriter, AFolderThatCannotBeSyncedIsNoFailure)
{
    const TempFolder folder;
    const QString path = folder.write(QStringLiteral("a.txt"), "former");
    FaultyCalls calls;
    calls.beforeStep = [](const QString &step) { return step == "fsync folder" ? EINVAL : 0; };

    EXPECT_EQ(failureOf([&] { DurableWriter::replace(path, "new"); }), QString());
    EXPECT_EQ(failureOf([&] { DurableWriter::create(folder.file(QStringLiteral("new.txt")), "excerpt"); }), QString());
    // Shows that the fault was met twice, once by replace and once by create, so the empty
    // failures above mean it was tolerated.
    EXPECT_EQ(calls.failed, QStringList({"fsync folder", "fsync folder"}));
    EXPECT_EQ(folder.read(QStringLiteral("a.txt")), QByteArray("new"));
    EXPECT_EQ(folder.read(QStringLiteral("new.txt")), QByteArray("excerpt"));
}

// The fault suite fails the later steps under every writing command.
class EarlyStepFails : public testing::TestWithParam<const char *>
{
};

TEST_P(EarlyStepFails, CannotCreateAndLeavesTheTargetAsItWas)
{
    const TempFolder folder;
    const QString path = folder.write(QStringLiteral("a.txt"), "former");
    ASSERT_EQ(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther), true);
    FaultyCalls calls;
    // GetParam is static, so the lambda can call it without a capture.
    calls.beforeStep = [](const QString &step) { return step == GetParam() ? EIO : 0; };

    EXPECT_EQ(failureOf([&] { DurableWriter::replace(path, "new"); }), "EFCreateError: Cannot create file " + path);
    // Exactly one failed step: the named one was reached, and it was not tried again.
    EXPECT_EQ(calls.failed, QStringList{GetParam()});
    EXPECT_EQ(folder.read(QStringLiteral("a.txt")), QByteArray("former"));
    // A failed save must leave no hidden copy beside the target either.
    EXPECT_EQ(entriesOf(folder), QStringList{"a.txt"});
}

INSTANTIATE_TEST_SUITE_P(Steps, EarlyStepFails, testing::Values("create", "fstat", "fchmod"),
                         [](const testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

// A copy that a killed save left beside the file is removed by the next save
// of that file; one whose save still writes it holds its lock and stays, and
// so does every hidden file of another name.
struct CopyBeside
{
    const char *name;
    const char *file;
    // Whether the test holds an flock on the copy during the save.
    bool locked;
    bool kept;
};

// Found by GoogleTest through the namespace of CopyBeside, so it has to stay in the same one.
void PrintTo(const CopyBeside &c, std::ostream *out)
{
    *out << c.file << (c.locked ? ", locked" : "");
}

class CopyBesideTheTarget : public testing::TestWithParam<CopyBeside>
{
};

TEST_P(CopyBesideTheTarget, IsRemovedByTheNextSaveOnlyWhenAbandoned)
{
    const TempFolder folder;
    const QString path = folder.write(QStringLiteral("a.txt"), "former");
    const QString copy = folder.write(GetParam().file, "half");
    // An flock belongs to the open file description, so this descriptor's lock also stands against
    // another open of the copy in the same process. It must stay open until replace has returned.
    // In the unlocked rows the copy is open too, which alone does not keep it.
    const int lock = ::open(QFile::encodeName(copy).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    if (GetParam().locked) {
        ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    }

    DurableWriter::replace(path, "new");
    ::close(lock);

    EXPECT_EQ(folder.read(QStringLiteral("a.txt")), QByteArray("new"));
    // The hidden name comes first because entryList sorts by name and "." precedes "a".
    const QStringList expected = GetParam().kept ? QStringList{GetParam().file, "a.txt"} : QStringList{"a.txt"};
    EXPECT_EQ(entriesOf(folder), expected);
}

// The copy removed has the target's name and eight small letters or digits after it. Capitals, or
// four characters instead of eight, make it a file the save leaves alone.
INSTANTIATE_TEST_SUITE_P(Copies, CopyBesideTheTarget,
    testing::Values(CopyBeside{"Abandoned", ".a.txt.k3x9q2z0", false, false},
                    CopyBeside{"StillBeingWritten", ".a.txt.k3x9q2z0", true, true},
                    CopyBeside{"OfAnotherFile", ".b.txt.k3x9q2z0", false, true},
                    CopyBeside{"InCapitals", ".a.txt.K3X9Q2Z0", false, true},
                    CopyBeside{"Shorter", ".a.txt.k3x9", false, true}),
    [](const testing::TestParamInfo<CopyBeside> &info) { return std::string(info.param.name); });

} // namespace
