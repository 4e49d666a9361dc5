/*
 * Measures how much memory showing a file takes, by starting this program again for each
 * measurement. The child shows the file once, in the viewer or in a bare text widget, and prints
 * four numbers; the parent reads them through a pipe, does that three times and puts the medians
 * in the table. The order and types of the four numbers must match on both sides of the pipe. The
 * folder with the file lives until its last child has ended.
 */
#include "BarePlainText.h"
#include "BenchData.h"
#include "FormDriving.h"
#include "Measure.h"
#include "PaintWatch.h"
#include "ResultTable.h"
#include "Sections.h"

#include "forms/DesktopServices.h"
#include "forms/MemoPane.h"
#include "forms/Unit1.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

struct Peak
{
    // Resident bytes just before the show, just after it, and at the highest point of the process.
    long long before = 0;
    long long shown = 0;
    long long peak = 0;
    double ms = 0;
};

// Runs this benchmark again as a child that shows the file one way; a peak
// of memory can only be measured in a process of its own.
Peak peakOfChild(const char *how, const QString &file)
{
    // popen() hands the command to a shell, and the quotes keep a file path with spaces in one
    // argument.
    const QByteArray command = QFile::encodeName(QCoreApplication::applicationFilePath()) + " --peak " + how + " '"
                               + QFile::encodeName(file) + "'";
    FILE *child = ::popen(command.constData(), "r");
    if (!child)
        throw std::runtime_error("cannot start " + command.toStdString());
    Peak peak;
    const int read = std::fscanf(child, "%lld %lld %lld %lf", &peak.before, &peak.shown, &peak.peak, &peak.ms);
    // pclose() comes first in the test, so the child is waited for even when its output was short.
    if (::pclose(child) != 0 || read != 4)
        throw std::runtime_error("the child " + command.toStdString() + " failed");
    return peak;
}

std::string multiple(double bytes, long long size)
{
    // The ratio is to the exact size, but MB are millions of bytes: 40,000,000 bytes for a 32 MiB
    // file give 1.2× (40 MB).
    return format("%.1f× (%.0f MB)", bytes / double(size), bytes / 1e6);
}

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // Three runs give index 1, the true median. An even count would give the upper of the two
    // middle values, and an empty vector must not come here.
    return values[values.size() / 2];
}

} // namespace

int showFileForPeakMemory(const char *how, const char *file)
{
    const QString path = QString::fromLocal8Bit(file);
    Peak peak;
    if (std::string(how) == "viewer") {
        DesktopServices services;
        TForm1 form(programIn(QFileInfo(path).absolutePath()), services.forMainWindow());
        showAndWait(form);
        const PaintWatch viewer(form.Memo1->viewport());
        // Read with the window already up, so growth leaves out what the idle form holds.
        peak.before = residentBytes();
        // Row 0 is the right file as long as its folder lists nothing before it, as in the
        // parent's folder with its single file.
        peak.ms = timeShow(form, viewer, 0);
        // Read inside the block, while the form still exists.
        peak.shown = residentBytes();
    } else {
        BarePlainText bare;
        peak.before = residentBytes();
        peak.ms = bare.timeShow(path);
        peak.shown = residentBytes();
    }
    // The kernel's peak does not fall when memory is given back, so it can be read after the
    // widgets are gone.
    peak.peak = peakResidentBytes();
    std::printf("%lld %lld %lld %.3f\n", peak.before, peak.shown, peak.peak, peak.ms);
    return 0;
}

void runMemoryBench(ResultTable &table)
{
    table.section("Memory while showing a file, as a multiple of the file's size",
                  "Each figure is a process of its own that shows one file once. \"Growth\" is the resident "
                  "memory just after the first paint minus what the process held just before the click, the "
                  "figure the target is on; \"peak growth\" takes the highest resident memory instead, what "
                  "the show needed on the way; \"whole\" is the process's peak, about 30 MB of it the idle "
                  "benchmark process. The floor is a bare QPlainTextEdit with the viewer's settings, fed the "
                  "decoded text; at 256 MiB it is not run (about 2 GB and tens of seconds a show).");
    for (const long long size : {benchSizes[3], largeBaseSize}) {
        const TempFolder folder;
        const QString file = folder.write(QStringLiteral("base.txt"), typicalBase(qsizetype(size), 9));
        const bool withBare = size <= 32 * 1024 * 1024;
        std::vector<double> growth, peakGrowth, whole, ms;
        std::vector<double> bareGrowth, barePeakGrowth, bareWhole, bareMs;
        for (int run = 0; run < 3; ++run) {
            const Peak viewer = peakOfChild("viewer", file);
            growth.push_back(double(viewer.shown - viewer.before));
            peakGrowth.push_back(double(viewer.peak - viewer.before));
            whole.push_back(double(viewer.peak));
            ms.push_back(viewer.ms);
            if (withBare) {
                const Peak bare = peakOfChild("bare", file);
                bareGrowth.push_back(double(bare.shown - bare.before));
                barePeakGrowth.push_back(double(bare.peak - bare.before));
                bareWhole.push_back(double(bare.peak));
                bareMs.push_back(bare.ms);
            }
        }
        // The bare vectors stay empty when the bare widget is not run, so medianOf() is asked for
        // them only under withBare.
        const auto row = [&](const char *figure, const std::vector<double> &viewer, const std::vector<double> &bare,
                             bool timed) {
            ResultTable::Row r;
            r.figure = figure;
            r.size = sizeLabel(size);
            r.value = timed ? timeLabel(medianOf(viewer)) : multiple(medianOf(viewer), size);
            r.floorName = withBare ? "bare QPlainTextEdit" : "bare QPlainTextEdit: not run";
            if (withBare) {
                r.floorValue = timed ? timeLabel(medianOf(bare)) : multiple(medianOf(bare), size);
                r.ratio = ratioLabel(medianOf(viewer) / medianOf(bare));
            }
            return r;
        };
        ResultTable::Row shown = row("memory growth while showing, viewer", growth, bareGrowth, false);
        shown.target = verdict("≤ 1.5×", medianOf(growth) <= 1.5 * double(size));
        table.add(shown);
        table.add(row("  peak growth, viewer", peakGrowth, barePeakGrowth, false));
        table.add(row("  whole process peak, viewer", whole, bareWhole, false));
        table.add(row("  first show in a fresh process (click → paint)", ms, bareMs, true));
    }
    addExcerptMemoryRows(table);
    table.flush();
}
