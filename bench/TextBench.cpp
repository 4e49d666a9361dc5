/*
 * Times the steps that turn a file's bytes into the pane's text and into Unicode, at each bench
 * size, beside plain reads, copies and decodes of the same data. The inputs are prepared outside
 * the timings and shared by a figure and its floor, so both work on equal bytes. The load rule is
 * timed whole and also split into its reading and its rewriting, which shows where the time goes.
 */
#include "BenchData.h"
#include "Floors.h"
#include "ResultTable.h"
#include "Sections.h"

#include "text/rules/CodePage.h"
#include "text/model/PaneFile.h"
#include "text/disk/TextFile.h"
#include "text/rules/TextRules.h"

namespace {

// Keeps the compiler from dropping a result nobody reads.
template <typename T>
void keep(const T &value)
{
    // The empty assembly takes the value's address and claims to touch memory, so the compiler
    // must have the value finished in memory by this point.
    asm volatile("" ::"r"(&value) : "memory");
}

} // namespace

void runTextBench(ResultTable &table)
{
    table.section("Load rule and code page decode (warm files)",
                  "Figures allocate their buffers as the program does; floors work in buffers that are "
                  "already warm. \"Fresh memory\" is what first touching a new buffer of that size costs "
                  "(4 KiB pages). The bases have CR LF line breaks; the LF-alone row is the same text as a "
                  "file from a Unix editor, which the rule has to rewrite line by line.");
    const TempFolder folder;
    for (const long long size : benchSizes) {
        const QByteArray bytes = typicalBase(qsizetype(size), 11);
        const QString path = folder.write(QStringLiteral("base.txt"), bytes);
        // The decode works on the pane's bytes, not the file's; both the floor's decode and
        // codepage::toUnicode get this one array.
        const QByteArray paneBytes = toPaneText(bytes).text;
        Floors floors(size);
        const int runs = runsFor(size);

        const Samples read = timeRuns(runs, [&] { floors.readOnce(path); });
        const Samples copy = timeRuns(runs, [&] { floors.copyOnce(bytes); });
        const Samples decode = timeRuns(runs, [&] { floors.decodeOnce(paneBytes); });
        // Read and copy are timed together in each run, as the load rule does both; adding two
        // separate medians would not give the median of the pair.
        const Samples readAndCopy = timeRuns(runs, [&] {
            floors.readOnce(path);
            floors.copyOnce(bytes);
        });
        const Samples fresh = timeRuns(runs, [&] { touchFreshMemory(size); });

        // The result is a temporary that dies at the end of the statement, so freeing its buffer
        // is timed along with filling it. The same holds for the other results passed straight to
        // keep.
        const Samples wholeFile = timeRuns(runs, [&] { keep(readFile(path, PaneFile::firstRead)); });
        const Samples rule = timeRuns(runs, [&] { keep(toPaneText(bytes)); });
        const Samples loadRule = timeRuns(runs, [&] {
            const FileContent file = readFile(path, PaneFile::firstRead);
            keep(toPaneText(file.bytes));
        });
        const Samples toUnicode = timeRuns(runs, [&] { keep(codepage::toUnicode(paneBytes)); });
        // replace() changes the array it is called on, so it works on a copy and bytes keeps its
        // CR LF breaks.
        const QByteArray unixBytes = QByteArray(bytes).replace("\r\n", "\n");
        const Samples unixRule = timeRuns(runs, [&] { keep(toPaneText(unixBytes)); });
        const Samples unixCopy = timeRuns(runs, [&] { floors.copyOnce(unixBytes); });

        // Size in MB over seconds: 32 MiB is 33.55 MB, so a median of 20 ms gives about 1678 MB/s
        // and meets the target, while 40 ms gives about 839 and does not.
        const bool gigabyte = double(size) / 1e6 / (loadRule.median() / 1000) >= 1000;
        table.addTimed("load rule: file → pane bytes", size, loadRule, "one read() + one memcpy", readAndCopy,
                       verdict("≥ 1 GB/s", gigabyte));
        table.addTimed("  readFile", size, wholeFile, "one read()", read);
        table.addTimed("  toPaneText (in memory)", size, rule, "one memcpy", copy);
        // The text is one byte shorter for each line break replaced, so its rate is worked out
        // from its own length and not from size.
        table.addTimed("  toPaneText, the same text with LF alone", qsizetype(unixBytes.size()), unixRule, "one memcpy",
                       unixCopy);
        table.addTimed("code page decode: codepage::toUnicode", size, toUnicode, "table decode into a warm buffer",
                       decode);
        table.addTimed("  fresh memory: mmap + first write", size, fresh, "one memcpy", copy);
    }
    table.flush();
}
