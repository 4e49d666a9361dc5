/*
 * Times the search engine without a window: one finder over a large text in memory, then the
 * search of a whole folder. Each part first checks that the engine and the plain floor agree on
 * the result, since times of different answers would say nothing, and only then measures both.
 * FindFloor does the reference work in both parts, directly over the text in memory and through
 * floorOverFiles for files. Folder results arrive by signal, so searchEveryBase turns the search
 * into a blocking call that can be timed.
 */
#include "BenchData.h"
#include "FindFloor.h"
#include "Measure.h"
#include "ResultTable.h"
#include "Sections.h"

#include "folder/FolderSearch.h"
#include "text/find/TextFinder.h"

#include <QEventLoop>
#include <QFile>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <atomic>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype bigBase = 256LL * 1024 * 1024;

TextSnapshot whole(const QByteArray &text)
{
    // The whole array goes in as one piece, from offset 0 to its end.
    TextSnapshot snapshot;
    snapshot.append(text, 0, text.size());
    return snapshot;
}

// The shown base: the raw search, the count, and the memory a search takes.
void addShownBaseRows(ResultTable &table)
{
    const QByteArray text = typicalBaseWithOneRareWord(bigBase);
    const std::string size = sizeLabel(bigBase);
    {
        // The block ends the finder and its snapshot before the next one is made.
        const TextFinder finder(whole(text), FindQuery(u"gzegzolka", {}));
        FindFloor floor(finder.query());
        // The result can be read without a test because the text was built to hold the word. Both
        // sides give the start as a byte offset.
        if (finder.next(0)->match.start != floor.first(text))
            throw std::runtime_error("the finder and the floor disagree on the one match");
        const Samples floorRuns = timeRuns(7, [&] { floor.first(text); });
        const Samples found = timeRuns(7, [&] { finder.next(0); });
        table.addTimed("raw search, one match at 99.5 %: TextFinder::next", bigBase, found, "fold table + memmem",
                       floorRuns, "the bar's Enter → painted: ≤ 1.5× and ≤ 100 ms");
    }
    {
        const TextFinder finder(whole(text), FindQuery(u"zolw", {}));
        FindFloor floor(finder.query());
        const qsizetype matches = floor.count(text);
        // The totals agree only if both count without overlaps and fold letters alike.
        if (finder.count(0)->total != matches)
            throw std::runtime_error("the finder and the floor disagree on the count");
        const Samples floorRuns = timeRuns(7, [&] { floor.count(text); });
        const Samples counted = timeRuns(7, [&] { finder.count(0); });
        table.addTimed(format("count of \"zolw\" (%lld matches): TextFinder::count", (long long)matches), bigBase,
                       counted, "fold table + memmem", floorRuns,
                       verdict("≤ 2×", counted.median() <= 2 * floorRuns.median()));

        // Read after the timed counts, so memory they left resident is already in it and not in
        // the growth. The limit of 0.05× is about 13.4 MB here, so a count that copied the text
        // would miss it.
        const long long before = residentBytes();
        resetPeakResident();
        finder.count(0);
        const long long growth = peakResidentSinceReset() - before;
        table.add({"memory growth during the count", size, format("%.1f MB", double(growth) / 1e6), "", "the base",
                   format("%.0f MB", double(bigBase) / 1e6), format("%.4f×", double(growth) / double(bigBase)),
                   verdict("≤ 0.05×", double(growth) <= 0.05 * double(bigBase))});
    }
}

// The floor of the search of every base: each file read whole and scanned,
// on as many threads as the search takes.
qsizetype floorOverFiles(const std::vector<FolderBase> &bases, const FindQuery &query)
{
    // Added to from several threads at once, hence atomic.
    std::atomic<qsizetype> matches{0};
    QThreadPool pool;
    QtConcurrent::blockingMap(&pool, bases, [&](const FolderBase &base) {
        // One buffer for each thread, reused from file to file, so the floor does not pay for an
        // allocation on each of thousands of files.
        thread_local std::vector<char> buffer;
        const int fd = ::open(base.path.c_str(), O_RDONLY | O_CLOEXEC);
        // A file that does not open adds no matches, and nothing is reported here; the comparison
        // of totals in addEveryBaseRows can show it.
        if (fd < 0)
            return;
        struct stat st;
        ::fstat(fd, &st);
        buffer.resize(size_t(st.st_size));
        qsizetype filled = 0;
        // One read may give fewer bytes than asked for, so it goes on until the size is reached.
        // It also ends at 0 or an error, and then only the bytes filled are scanned.
        for (ssize_t got; filled < st.st_size && (got = ::read(fd, buffer.data() + filled, size_t(st.st_size - filled))) > 0;)
            filled += got;
        ::close(fd);
        FindFloor floor(query);
        matches += floor.count(QByteArrayView(buffer.data(), filled));
    });
    return matches;
}

qsizetype searchEveryBase(FolderSearch &search, const std::vector<FolderBase> &bases, const FindQuery &query)
{
    QEventLoop loop;
    qsizetype matches = -1;
    // Connected before the start so the signal cannot be missed. The lambda writes to locals of
    // this call, so the connection is cut before they go.
    const auto connection = QObject::connect(&search, &FolderSearch::finished, &loop, [&](qsizetype all) {
        matches = all;
        loop.quit();
    });
    search.start(bases, query, -1, {});
    loop.exec();
    QObject::disconnect(connection);
    return matches;
}

void addEveryBaseRows(ResultTable &table, int count, qsizetype eachSize, const std::string &target, double mostMs)
{
    const TempFolder folder;
    std::vector<FolderBase> bases;
    for (int i = 0; i < count; ++i) {
        // Padded to five digits, as in baza00042.txt, so the names sort by number.
        const QString name = QStringLiteral("baza%1.txt").arg(i, 5, 10, QLatin1Char('0'));
        // The number is also the seed, so the bases differ from each other.
        folder.write(name, typicalBase(eachSize, unsigned(i)));
        bases.push_back({name, folder.file(name).toStdString()});
    }
    const FindQuery query(u"teściowa", {});
    FolderSearch search;
    // This first pass of both sides also reads each file once, so the timed runs do not start with
    // files that were never read.
    if (searchEveryBase(search, bases, query) != floorOverFiles(bases, query))
        throw std::runtime_error("the search of every base and the floor disagree");
    // 10,000 bases of 2 KiB are about 20 MB and get 21 runs; 1024 of 1 MiB are 1 GiB and get 7,
    // which keeps the bench short.
    const int runs = count * eachSize > 256LL * 1024 * 1024 ? 7 : 21;
    const Samples floor = timeRuns(runs, [&] { floorOverFiles(bases, query); });
    const Samples searched = timeRuns(runs, [&] { searchEveryBase(search, bases, query); });
    // The target's text and mostMs are passed separately and must state the same limit; the factor
    // 1.5 is fixed here.
    table.addTimed(format("every base, %d × %s: query → all results listed", count, sizeLabel(eachSize).c_str()),
                   count * eachSize, searched, "read + fold table + memmem, same threads", floor,
                   verdict(target, searched.median() <= 1.5 * floor.median() && searched.median() <= mostMs));
}

} // namespace

void runFindBench(ResultTable &table)
{
    table.section("Find: the engine over a shown base and over every base",
                  format("Typical bases of Polish jokes in Windows-1250. The floor scans the same bytes, "
                         "case- and mark-free, with a plain loop over the fold table and memmem() on one "
                         "thread (the search of every base: on as many threads as the search, %d here). "
                         "Rows of the find bar (Enter, typing, F3 → paint) go below these.",
                         QThreadPool::globalInstance()->maxThreadCount()));
    addShownBaseRows(table);
    // the find bar's rows, over the real window, go here: they share the base and the floor (FindFloor.h)
    addEveryBaseRows(table, 10000, 2 * 1024, "≤ 1.5× and ≤ 50 ms", 50);
    addEveryBaseRows(table, 1024, 1024 * 1024, "≤ 1.5× and ≤ 150 ms", 150);
    table.flush();
}
