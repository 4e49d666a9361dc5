/*
 * Runs FolderSearch over small bases written to a temporary folder and checks what its signals
 * tell. GatedCalls takes the place of the system calls, so that a test can stop a worker at one
 * base or make one base unreadable. Told gathers the found and finished signals, which arrive
 * while the test waits in the event loop. Told is made before start is called, so that no signal
 * is missed, and GatedCalls before the search, so that the search is destroyed while its calls are
 * still in place.
 */
#include "folder/FolderSearch.h"
#include "support/QtPrinters.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"
#include "text/disk/SystemCalls.h"
#include "text/model/TextModel.h"
#include "text/rules/CodePage.h"
#include "text/rules/FileErrors.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <condition_variable>
#include <map>
#include <mutex>

namespace {

// System calls that the search's workers may take beside each other: one
// base's open can be held until the test lets it go, one base's reads fail,
// and every descriptor opened is counted until it is closed.
class GatedCalls : public SystemCalls
{
public:
    GatedCalls() { SystemCalls::putInPlace(this); }
    ~GatedCalls() override
    {
        open();
        SystemCalls::putInPlace(nullptr);
    }

    // The names are set before the search starts: open() reads heldName without taking the lock,
    // so changing it while workers run would be a data race.
    QByteArray heldName;
    QByteArray unreadableName;

    // Nothing closes the gate again, so once this has run a later open of the held base passes
    // without waiting.
    void open()
    {
        std::lock_guard lock(mutex_);
        opened_ = true;
        gate_.notify_all();
    }
    int stillOpen()
    {
        std::lock_guard lock(mutex_);
        return int(paths_.size());
    }

    int open(const char *path, int flags, mode_t mode) override
    {
        // Only the last part of the path is compared, so a test can name a base without knowing
        // the temporary folder.
        const QByteArray name = QByteArray(path).split('/').last();
        if (!heldName.isEmpty() && name == heldName) {
            std::unique_lock lock(mutex_);
            // Waiting gives up the mutex, so the other workers can go on opening, reading and
            // closing. The condition also lets an open pass that comes after the gate was opened,
            // when no further wake-up would follow.
            gate_.wait(lock, [this] { return opened_; });
        }
        const int fd = SystemCalls::open(path, flags, mode);
        // The lock is taken only after the real open, and a failed open leaves no entry, so
        // stillOpen() counts just the descriptors that were given out.
        std::lock_guard lock(mutex_);
        if (fd >= 0)
            paths_[fd] = name;
        return fd;
    }
    ssize_t read(int fd, void *buffer, size_t size) override
    {
        {
            std::lock_guard lock(mutex_);
            if (!unreadableName.isEmpty() && paths_[fd] == unreadableName) {
                // A caller of read() looks for the cause in errno, so a made-up failure has to set
                // it too.
                errno = EIO;
                return -1;
            }
        }
        return SystemCalls::read(fd, buffer, size);
    }
    int close(int fd) override
    {
        {
            // The entry goes before the descriptor is closed. Once it is closed, the system may
            // give the same number to another worker's open, and erasing afterwards would drop
            // that worker's entry.
            std::lock_guard lock(mutex_);
            paths_.erase(fd);
        }
        return SystemCalls::close(fd);
    }

private:
    std::mutex mutex_;
    std::condition_variable gate_;
    bool opened_ = false;
    // The base name behind each descriptor now open; guarded by mutex_, as opened_ is.
    std::map<int, QByteArray> paths_;
};

// What one search told, in order.
struct Told
{
    std::vector<BaseFindings> bases;
    int finishings = 0;
    // Stays at -1 until finished is told, which keeps "not told yet" apart from a total of 0.
    qsizetype matches = -1;

    // The search is also the context of both connections, so the lambdas run in the thread it
    // lives in and the members need no lock.
    explicit Told(FolderSearch &search)
    {
        // One signal may bring several bases; appending them keeps the order of telling across
        // signals.
        QObject::connect(&search, &FolderSearch::found, &search, [this](const QList<BaseFindings> &found) {
            bases.insert(bases.end(), found.begin(), found.end());
        });
        QObject::connect(&search, &FolderSearch::finished, &search, [this](qsizetype all) {
            ++finishings;
            matches = all;
        });
    }
};

class FolderSearchTest : public testing::Test
{
protected:
    void SetUp() override { needApplication(); }

    FolderBase write(const QString &name, QStringView text)
    {
        return base(name, codepage::fromUnicode(text));
    }
    // Writes the bytes as they are, for tests where the line breaks themselves matter; write()
    // comes here after encoding its text.
    FolderBase base(const QString &name, const QByteArray &bytes)
    {
        folder_.write(name, bytes);
        return {name, folder_.file(name).toStdString()};
    }

    TempFolder folder_;
};

TEST_F(FolderSearchTest, ListsEveryBaseInOrderWithItsLinesAndErrors)
{
    // A folder under the name of a base, so that reading it as a text must fail.
    QDir(folder_.path()).mkdir("folder.txt");
    const QString longLine = QString(500, u'x') + QStringLiteral("żółw") + QString(500, u'y');
    std::vector<FolderBase> bases = {
        write("a.txt", u"Żółw morski\r\nnic\r\nżółw i zolw"),
        write("b.txt", u"nic tu nie ma"),
        {"folder.txt", folder_.file("folder.txt").toStdString()},
        base("d.txt", "x\nzolw\r\n\0zolw"),
        write("e.txt", u"stare"),
        write("f.txt", longLine),
        write("g.txt", u"zolw"),
    };
    const QByteArray onDisk = folder_.read("e.txt");
    TextModel shown;
    shown.load(onDisk);
    // The edit is made in the model alone. The file still says only "stare", so a match in e.txt
    // can come from nowhere but the snapshot.
    shown.replace(shown.size(), shown.size(), codepage::fromUnicode(u" i ŻÓŁW"));

    GatedCalls calls;
    calls.unreadableName = "g.txt";
    FolderSearch search;
    Told told(search);
    // Entry 4 is e.txt, the base shown, and the snapshot is its text. The other tests pass -1 and
    // an empty snapshot, for no base shown.
    search.start(bases, FindQuery(u"zolw", {}), 4, shown.snapshot());
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.finishings > 0; }, 10000));

    ASSERT_EQ(told.bases.size(), bases.size());
    for (int entry = 0; entry < int(bases.size()); ++entry) {
        EXPECT_EQ(told.bases[entry].entry, entry);
        EXPECT_EQ(told.bases[entry].name, bases[entry].name);
    }
    const BaseFindings &a = told.bases[0];
    ASSERT_EQ(a.count, 3);
    EXPECT_EQ(a.matches[0].line, 1);
    EXPECT_EQ(a.matches[0].text, u"Żółw morski");
    EXPECT_EQ(a.matches[0].match, (FindMatch{0, 4}));
    EXPECT_EQ(a.matches[1].line, 3);
    EXPECT_EQ(a.matches[2].line, 3);
    EXPECT_EQ(a.matches[2].text, u"żółw i zolw");
    // The second match of the line comes after "żółw" and " i ", 4 + 3 characters, so it runs from
    // 7 to 11.
    EXPECT_EQ(a.matches[2].markStart, 7);
    EXPECT_EQ(a.matches[2].markEnd, 11);
    EXPECT_EQ(a.matches[2].column, 7);
    EXPECT_EQ(told.bases[1].count, 0);
    EXPECT_TRUE(told.bases[1].error.isEmpty());
    // a base that cannot be read shows why, as the viewer would say it
    EXPECT_EQ(told.bases[2].error, EFOpenError(folder_.file("folder.txt")).message());
    EXPECT_EQ(told.bases[6].error, EFOpenError(folder_.file("g.txt")).message());
    // the text as the viewer loads it: a lone LF a line break, nothing after the zero byte
    ASSERT_EQ(told.bases[3].count, 1);
    EXPECT_EQ(told.bases[3].matches[0].line, 2);
    // In the file zolw begins at byte 2, after x and LF. The match is 3 to 7 because the lone LF
    // takes two places in the loaded text.
    EXPECT_EQ(told.bases[3].matches[0].match, (FindMatch{3, 7}));
    EXPECT_EQ(told.bases[3].matches[0].column, 0);
    // the shown base as it is shown, unsaved edits included
    ASSERT_EQ(told.bases[4].count, 1);
    EXPECT_EQ(told.bases[4].matches[0].text, u"stare i ŻÓŁW");
    // a long line shows its part around the match
    const FolderMatch &inLong = told.bases[5].matches.at(0);
    // The match lies at 500 to 504, with enough text on both sides that neither end of the excerpt
    // is cut short by the line. The marks count within the excerpt.
    EXPECT_EQ(inLong.text, longLine.mid(500 - excerptBefore, excerptBefore + 4 + excerptAfter));
    EXPECT_EQ(inLong.text.mid(inLong.markStart, inLong.markEnd - inLong.markStart), u"żółw");
    // where it starts in its line, beyond the part shown
    EXPECT_EQ(inLong.column, 500);
    // a.txt gives 3, and d.txt, e.txt and f.txt one each; the bases with errors add nothing.
    EXPECT_EQ(told.matches, 3 + 1 + 1 + 1);
    EXPECT_EQ(told.finishings, 1);

    // nothing kept open, nothing written
    EXPECT_EQ(calls.stillOpen(), 0);
    EXPECT_EQ(folder_.read("e.txt"), onDisk);
}

// The bases before one that is slow to read are listed while it is read.
TEST_F(FolderSearchTest, TellsOfTheBasesDoneWhileALaterOneIsStillRead)
{
    std::vector<FolderBase> bases;
    for (const char *name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
        bases.push_back(write(name, u"zolw"));
    GatedCalls calls;
    // The fourth of five bases is held: the three before it can be told, while e.txt has to wait
    // its turn even if it is already read.
    calls.heldName = "d.txt";
    FolderSearch search;
    Told told(search);
    search.start(bases, FindQuery(u"zolw", {}), -1, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.bases.size() == 3; }, 10000));
    // Gives a base told out of turn the time to arrive before the count is checked again.
    QTest::qWait(50);
    EXPECT_EQ(told.bases.size(), 3u);
    EXPECT_TRUE(search.isRunning());
    EXPECT_EQ(told.finishings, 0);
    calls.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.finishings > 0; }, 10000));
    EXPECT_EQ(told.bases.size(), 5u);
    EXPECT_EQ(told.matches, 5);
}

TEST_F(FolderSearchTest, ANewSearchCancelsTheOneInProgress)
{
    std::vector<FolderBase> bases;
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        bases.push_back(write(name, u"zolw nic"));
    GatedCalls calls;
    calls.heldName = "b.txt";
    FolderSearch search;
    Told told(search);
    search.start(bases, FindQuery(u"zolw", {}), -1, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.bases.size() == 1; }, 10000));
    // Drops what the first search told of a.txt, so that the checks below see only what comes
    // after the second start.
    told.bases.clear();
    search.start(bases, FindQuery(u"ni", {}), -1, {});
    // The gate opens only after the second start, so a worker of the first search held at b.txt
    // goes on when its search is already replaced.
    calls.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.finishings > 0; }, 10000));
    QTest::qWait(50);
    // only the new search tells: every base once, with its own matches
    ASSERT_EQ(told.bases.size(), 3u);
    for (int entry = 0; entry < 3; ++entry) {
        EXPECT_EQ(told.bases[entry].entry, entry);
        ASSERT_EQ(told.bases[entry].matches.size(), 1u);
        // "ni" lies at 5 to 7 in "zolw nic", where the first query would match at 0 to 4, so a
        // finding left over from the first search would show here.
        EXPECT_EQ(told.bases[entry].matches[0].match, (FindMatch{5, 7}));
    }
    EXPECT_EQ(told.finishings, 1);

    search.start(bases, FindQuery(u"zolw", {}), -1, {});
    // The event loop has not run since start, so nothing was delivered yet. A cancelled search
    // tells no finish: the count stays at the 1 of the search before.
    search.cancel();
    QTest::qWait(50);
    EXPECT_EQ(told.finishings, 1);
    EXPECT_FALSE(search.isRunning());
}

// A word on every line of a long base is counted whole but listed only so far.
TEST_F(FolderSearchTest, CountsEveryMatchButListsAtMostSoMany)
{
    const qsizetype many = FolderSearch::mostListedInBase + 10;
    FolderSearch search;
    Told told(search);
    // Every line holds one match, so the n-th match is on line n and the last one listed is on
    // line mostListedInBase.
    search.start({base("a.txt", QByteArray("ab\r\n").repeated(many))}, FindQuery(u"B", {}), -1, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.finishings > 0; }, 10000));
    ASSERT_EQ(told.bases.size(), 1u);
    EXPECT_EQ(told.bases[0].count, many);
    ASSERT_EQ(qsizetype(told.bases[0].matches.size()), FolderSearch::mostListedInBase);
    EXPECT_EQ(told.bases[0].matches.back().line, FolderSearch::mostListedInBase);
    EXPECT_EQ(told.matches, many);
}

TEST_F(FolderSearchTest, FinishesAtOnceWithNoBases)
{
    FolderSearch search;
    Told told(search);
    // Even an empty search tells that it finished, with a total of 0, so whoever waits for the
    // signal is not left waiting.
    search.start({}, FindQuery(u"zolw", {}), -1, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.finishings > 0; }, 10000));
    EXPECT_TRUE(told.bases.empty());
    EXPECT_EQ(told.matches, 0);
}

} // namespace
