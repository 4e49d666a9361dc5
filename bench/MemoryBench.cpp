#include "BarePlainText.h"
#include "BenchData.h"
#include "FormDriving.h"
#include "Measure.h"
#include "PaintWatch.h"
#include "ResultTable.h"
#include "Sections.h"

#include "forms/DesktopServices.h"
#include "forms/Unit1.h"
#include "text/view/MemoPane.h"
#include "text/Pane.h"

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
    long long before = 0;
    long long peak = 0;
    double ms = 0;
};

// Runs this benchmark again as a child that shows the file one way; a peak
// of memory can only be measured in a process of its own.
Peak peakOfChild(const char *how, const QString &file)
{
    const QByteArray command = QFile::encodeName(QCoreApplication::applicationFilePath()) + " --peak " + how + " '"
                               + QFile::encodeName(file) + "'";
    FILE *child = ::popen(command.constData(), "r");
    if (!child)
        throw std::runtime_error("cannot start " + command.toStdString());
    Peak peak;
    const int read = std::fscanf(child, "%lld %lld %lf", &peak.before, &peak.peak, &peak.ms);
    if (::pclose(child) != 0 || read != 3)
        throw std::runtime_error("the child " + command.toStdString() + " failed");
    return peak;
}

std::string multiple(double bytes, long long size)
{
    return format("%.1f× (%.0f MB)", bytes / double(size), bytes / 1e6);
}

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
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
        form.resize(688, 453);
        showAndWait(form);
        const PaintWatch viewer(form.Memo1->viewport());
        peak.before = residentBytes();
        peak.ms = timeShow(form, viewer, 0);
    } else {
        BarePlainText bare;
        peak.before = residentBytes();
        peak.ms = bare.timeShow(path);
    }
    peak.peak = peakResidentBytes();
    std::printf("%lld %lld %.3f\n", peak.before, peak.peak, peak.ms);
    return 0;
}

void runMemoryBench(ResultTable &table)
{
    table.section("Peak memory while showing a file, as a multiple of the file's size",
                  "Each figure is a process of its own that shows one file once. \"Growth\" is the peak "
                  "resident memory minus what the process held just before the click, the figure the target "
                  "is on; \"whole\" is the process's peak, about 30 MB of it the idle benchmark process. The "
                  "floor is a bare QPlainTextEdit with the viewer's settings, fed the decoded text.");
    for (const long long size : {benchSizes[2], benchSizes[3]}) {
        const TempFolder folder;
        const QString file = folder.write(QStringLiteral("base.txt"), typicalBase(qsizetype(size), 9));
        std::vector<double> growth, whole, bareGrowth, bareWhole, ms, bareMs;
        for (int run = 0; run < 3; ++run) {
            const Peak viewer = peakOfChild("viewer", file);
            const Peak bare = peakOfChild("bare", file);
            growth.push_back(double(viewer.peak - viewer.before));
            whole.push_back(double(viewer.peak));
            bareGrowth.push_back(double(bare.peak - bare.before));
            bareWhole.push_back(double(bare.peak));
            ms.push_back(viewer.ms);
            bareMs.push_back(bare.ms);
        }
        ResultTable::Row row;
        row.figure = "peak memory growth, viewer";
        row.size = sizeLabel(size);
        row.value = multiple(medianOf(growth), size);
        row.floorName = "bare QPlainTextEdit";
        row.floorValue = multiple(medianOf(bareGrowth), size);
        row.ratio = ratioLabel(medianOf(growth) / medianOf(bareGrowth));
        row.target = verdict("< 10×", medianOf(growth) < 10.0 * double(size));
        table.add(row);
        row.figure = "  whole process peak, viewer";
        row.value = multiple(medianOf(whole), size);
        row.floorValue = multiple(medianOf(bareWhole), size);
        row.ratio = ratioLabel(medianOf(whole) / medianOf(bareWhole));
        row.target.clear();
        table.add(row);
        ResultTable::Row first;
        first.figure = "  first show in a fresh process (click → paint)";
        first.size = sizeLabel(size);
        first.value = timeLabel(medianOf(ms));
        first.floorName = "bare QPlainTextEdit";
        first.floorValue = timeLabel(medianOf(bareMs));
        first.ratio = ratioLabel(medianOf(ms) / medianOf(bareMs));
        if (size == 32 * 1024 * 1024)
            first.target = verdict("≤ 80 ms", medianOf(ms) <= 80);
        table.add(first);
    }
    table.flush();
}
