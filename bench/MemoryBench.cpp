#include "BenchData.h"
#include "Measure.h"
#include "PaintWatch.h"
#include "ResultTable.h"
#include "Sections.h"

#include "forms/FileListBox.h"
#include "forms/Unit1.h"
#include "text/CodePage.h"
#include "text/MemoPane.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTest>

#include <cstdio>
#include <sstream>
#include <stdexcept>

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
        TForm1 form(programIn(QFileInfo(path).absolutePath()));
        form.resize(688, 453);
        showAndWait(form);
        const PaintWatch viewer(form.Memo1->viewport());
        peak.before = residentBytes();
        const int before = viewer.paints();
        const auto start = Clock::now();
        QListView *list = form.FileListBox1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
        viewer.waitForPaintAfter(before);
        peak.ms = millisecondsSince(start);
        peak.peak = peakResidentBytes();
    } else {
        QPlainTextEdit edit;
        edit.resize(499, 453);
        edit.setFont(QFont(QStringLiteral("Sans Serif"), 10));
        edit.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        edit.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        showAndWait(edit);
        const PaintWatch viewer(edit.viewport());
        peak.before = residentBytes();
        const int before = viewer.paints();
        const auto start = Clock::now();
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        edit.setPlainText(codepage::toUnicode(in.readAll()));
        viewer.waitForPaintAfter(before);
        peak.ms = millisecondsSince(start);
        peak.peak = peakResidentBytes();
    }
    std::printf("%lld %lld %.3f\n", peak.before, peak.peak, peak.ms);
    return 0;
}

void runMemoryBench(ResultTable &table)
{
    table.section("Peak memory while showing a file, as a multiple of the file's size",
                  "Each figure is a process of its own that shows one file once. \"Growth\" is the peak "
                  "resident memory minus what the process held just before the click; \"whole\" is the "
                  "process's peak. The floor is a bare QPlainTextEdit with the viewer's settings.");
    for (const long long size : {benchSizes[2], benchSizes[3]}) {
        const BenchFolder folder;
        const QString file = folder.write(QStringLiteral("base.txt"), typicalBase(qsizetype(size), 9));
        std::vector<double> growth, whole, bareGrowth, bareWhole, ms;
        for (int run = 0; run < 3; ++run) {
            const Peak viewer = peakOfChild("viewer", file);
            const Peak bare = peakOfChild("bare", file);
            growth.push_back(double(viewer.peak - viewer.before));
            whole.push_back(double(viewer.peak));
            bareGrowth.push_back(double(bare.peak - bare.before));
            bareWhole.push_back(double(bare.peak));
            ms.push_back(viewer.ms);
        }
        ResultTable::Row row;
        row.figure = "peak memory growth, viewer";
        row.size = sizeLabel(size);
        row.value = multiple(medianOf(growth), size);
        row.floorName = "bare QPlainTextEdit";
        row.floorValue = multiple(medianOf(bareGrowth), size);
        row.ratio = format("%.2f×", medianOf(growth) / medianOf(bareGrowth));
        row.target = verdict("< 10×", medianOf(growth) < 10.0 * double(size));
        table.add(row);
        row.figure = "  whole process peak, viewer";
        row.value = multiple(medianOf(whole), size);
        row.floorValue = multiple(medianOf(bareWhole), size);
        row.ratio = format("%.2f×", medianOf(whole) / medianOf(bareWhole));
        row.target = verdict("< 10×", medianOf(whole) < 10.0 * double(size));
        table.add(row);
        table.addNote(format("%s: the first show in a fresh process took %s (median of 3).", sizeLabel(size).c_str(),
                             timeLabel(medianOf(ms)).c_str()));
    }
    table.flush();
}
