/*
 * Times how soon the window paints a file after a click, and how soon after an arrow key in the
 * list. In both cases a sample runs from the input to the viewer's next paint, and is set beside a
 * floor of plain reading and a reference that shows the same text by Qt's own means. The first
 * measurement goes through growing file sizes, the second walks up and down many small files. Both
 * need the files written before the window is built on their folder, and rely on list rows
 * matching the order of the files.
 */
#include "BarePlainText.h"
#include "BenchData.h"
#include "Floors.h"
#include "FormDriving.h"
#include "PaintWatch.h"
#include "ResultTable.h"
#include "Sections.h"
#include "TextEngineFloor.h"

#include "forms/DesktopServices.h"
#include "forms/FileListBox.h"
#include "forms/MemoPane.h"
#include "forms/Unit1.h"
#include "text/disk/TextFile.h"
#include "text/model/PaneFile.h"
#include "text/model/TextModel.h"
#include "text/rules/CodePage.h"
#include "text/rules/FileErrors.h"

#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The figures for each size: a time, and from 32 MiB on no more
// than three reads of the same file.
std::string showTarget(long long size, double ms, double reads)
{
    // Worked out once for the sizes that use it. At 32 MiB, 60 ms and 3.5 reads would pass the
    // time limit and miss the one on reads; the two verdicts stand side by side in the cell.
    const std::string againstRead = verdict("≤ 3× one read()", reads <= 3);
    if (size == 1024 * 1024)
        return verdict("≤ 5 ms", ms <= 5);
    if (size == 32 * 1024 * 1024)
        return verdict("≤ 80 ms", ms <= 80) + "; " + againstRead;
    if (size == largeBaseSize)
        return verdict("≤ 0.6 s", ms <= 600) + "; " + againstRead;
    // The equal case has returned already, so this covers only sizes above the large base, which
    // have no time limit of their own.
    if (size > largeBaseSize)
        return againstRead;
    // Sizes that match no case get an empty target, so the row shows figures without a verdict.
    return {};
}

int showRuns(long long size)
{
    // Up to 32 MiB at least seven runs: a count of 20 gives 5, raised to 7, while 40 gives 10.
    // Beyond that the count is fixed, as each show takes longer.
    if (size <= 32 * 1024 * 1024)
        return std::max(7, runsFor(size) / 4);
    return size <= largeBaseSize ? 5 : 3;
}

void showFiles(ResultTable &table)
{
    table.section("Showing a file: click on the entry → the viewer's first paint (offscreen)",
                  "Each run first shows a typical base, then the measured file, as a user switching to it; "
                  "\"leaving it\" times the switch from the measured file back to the typical base, which "
                  "includes emptying the viewer of it. The reference row is a bare QPlainTextEdit with the "
                  "viewer's settings, fed the text decoded by the program's code page table; it is not run "
                  "from 256 MiB on, where one show would take tens of seconds and gigabytes.");
    const TempFolder folder;
    folder.write(QStringLiteral("a.txt"), typicalBase(typicalBaseSize, 3));
    QStringList paths;
    // The files are named b0.txt, b1.txt and so on, since the list's size is read before the new
    // path joins it. With a.txt ahead of them, size i stands at row i + 1, which the clicks below
    // depend on.
    for (const long long size : viewerSizes)
        paths << folder.write(QStringLiteral("b%1.txt").arg(paths.size()), typicalBase(qsizetype(size), 5));

    DesktopServices services;
    TForm1 form(programIn(folder.path()), services.forMainWindow());
    showAndWait(form);
    const PaintWatch viewer(form.Memo1->viewport());
    BarePlainText bare;

    for (int i = 0; i < paths.size(); ++i) {
        const long long size = viewerSizes[i];
        const int runs = showRuns(size);
        const bool withBare = size <= 32 * 1024 * 1024;
        Samples floor;
        {
            // The inner block destroys the Floors object before the shows are timed.
            Floors floors(size);
            floor = timeRuns(runs, [&] { floors.readOnce(paths[i]); });
        }

        Samples shown;
        Samples shownBack;
        Samples bareShown;
        // An untimed show of the measured file, so that the first "leaving it" sample really
        // leaves that file. Each run then goes to the typical base and back, and ends where the
        // next one must begin.
        timeShow(form, viewer, i + 1);
        for (int run = 0; run < runs; ++run) {
            shownBack.add(timeShow(form, viewer, 0));
            shown.add(timeShow(form, viewer, i + 1));
            if (withBare) {
                // The bare widget goes through the same switch from the typical base; only the
                // show of the measured file is kept.
                bare.timeShow(folder.file(QStringLiteral("a.txt")));
                bareShown.add(bare.timeShow(paths[i]));
            }
        }
        // The second figure handed to showTarget is a ratio of medians: 100 ms against a read of
        // 40 ms is 2.5 reads.
        table.addTimed("viewer: click → first paint", size, shown, "one read()", floor,
                       showTarget(size, shown.median(), shown.median() / floor.median()));
        if (withBare)
            table.addTimed("  reference: bare QPlainTextEdit", size, bareShown, "one read()", floor);
        else
            table.add({"  reference: bare QPlainTextEdit", sizeLabel(size), "not run: tens of seconds a show", "", "", "", "", ""});
        table.addTimed("  leaving it: click on a typical base → paint", size, shownBack, {}, {});
        // the bare widget lets go of the measured text before the larger sizes
        if (withBare)
            bare.timeShow(folder.file(QStringLiteral("a.txt")));
    }
    table.flush();
}

// A step's median and 95th percentile beside a floor's median.
void addSteps(ResultTable &table, const std::string &figure, const Samples &steps, const std::string &floorName,
              const Samples &floor, bool withTarget)
{
    table.addTimed(figure + ", median", typicalBaseSize, steps, floorName, floor);
    // Built by hand because the value is the 95th percentile while the floor stays a median: 1.5
    // ms against 0.5 ms gives a ratio of 3.
    ResultTable::Row p95;
    p95.figure = figure + ", 95th percentile";
    p95.size = sizeLabel(typicalBaseSize);
    p95.value = timeLabel(steps.percentile(95));
    p95.floorName = floorName;
    p95.floorValue = timeLabel(floor.median());
    p95.ratio = ratioLabel(steps.percentile(95) / floor.median());
    if (withTarget)
        p95.target = verdict("≤ 2 ms", steps.percentile(95) <= 2);
    table.add(p95);
}

void walkBases(ResultTable &table)
{
    table.section("Walking: the Down or Up key through 80 typical bases → the viewer's paint",
                  "Four rounds down and up the list of 80 bases of 24 KiB; one sample per key press. The "
                  "reference rows time Qt's text engine alone on the same steps: the lines that fill the "
                  "viewer laid out by QTextLayout in the viewer's font and width, and drawn into an image of "
                  "the viewer's size, which any pane that draws with Qt's text must do on every step.");
    const TempFolder folder;
    // Each base has its own seed, from 100 to 179.
    for (int i = 0; i < 80; ++i)
        folder.write(typicalName(i, 2), typicalBase(typicalBaseSize, 100 + unsigned(i)));

    DesktopServices services;
    TForm1 form(programIn(folder.path()), services.forMainWindow());
    showAndWait(form);
    const PaintWatch viewer(form.Memo1->viewport());
    clickEntry(form, 0);
    // The list needs the focus for the arrow keys to walk it; the events handled next keep the
    // opening click out of the first step.
    form.FileListBox1->setFocus();
    QCoreApplication::processEvents();

    Samples steps;
    std::vector<int> walked;
    int at = 0;
    for (int round = 0; round < 4; ++round) {
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
            // Eighty entries are 79 steps apart, so each pass ends exactly on the last or first
            // entry. One more press would have nowhere to go, and the wait for a paint would have
            // nothing to answer it. In all 4 × 2 × 79 = 632 samples.
            for (int step = 0; step < 79; ++step) {
                const int before = viewer.paints();
                const auto start = Clock::now();
                QTest::keyClick(form.FileListBox1, key);
                viewer.waitForPaintAfter(before);
                steps.add(millisecondsSince(start));
                // The position is counted along with the keys, not asked of the list: 1 to 79
                // going down, then 78 to 0 going up. It is noted after the sample is taken, so it
                // adds nothing to the time.
                at += key == Qt::Key_Down ? 1 : -1;
                walked.push_back(at);
            }
        }
    }

    // The texts are read and decoded ahead of the engine's timing, in the catalogue's order, so
    // that an index in walked picks the text of the entry stepped onto.
    QStringList texts;
    for (const QString &name : form.catalogue().entries())
        texts << codepage::toUnicode(readFile(form.catalogue().folder() + QLatin1Char('/') + name, PaneFile::firstRead).bytes);
    TextEngineFloor engine(form.Memo1->font(), form.Memo1->viewport()->size(), TextView::margin);
    Samples engineSteps;
    // Replays the walk's own sequence, so both sets of samples cover the same texts equally often.
    for (const int base : walked)
        engineSteps.add(engine.timeShow(texts[base]));

    Floors floors(typicalBaseSize);
    const QString first = form.catalogue().folder() + QLatin1Char('/') + form.catalogue().entries().front();
    const QByteArray bytes = readFile(first, PaneFile::firstRead).bytes;
    // One floor sample is a read and a decode together. The decode works on bytes fetched
    // beforehand from the same file, so it does not depend on what the timed read leaves behind.
    const Samples floor = timeRuns(201, [&] {
        floors.readOnce(first);
        floors.decodeOnce(bytes);
    });
    addSteps(table, "step", steps, "one read() + table decode", floor, true);
    // The engine's rows are there for comparison and carry no target; only the program's own steps
    // are judged against 2 ms.
    addSteps(table, "  reference: Qt's text engine alone, the shown lines laid out and drawn", engineSteps,
             "one read() + table decode", floor, false);
    table.addNote(format("%d steps; slowest %s.", steps.count(), timeLabel(steps.percentile(100)).c_str()));
    table.flush();
}

} // namespace

void runViewerBench(ResultTable &table)
{
    showFiles(table);
}

void runWalkBench(ResultTable &table)
{
    walkBases(table);
}
