#include "BenchData.h"
#include "Floors.h"
#include "ResultTable.h"
#include "Sections.h"

#include "text/BufferPane.h"
#include "text/view/MemoPane.h"
#include "text/PaneFile.h"

#include <QFile>

#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {

// What replacing a file safely costs at the least: a new file beside it,
// flushed to the disk, renamed over the old one.
void writeBesideAndRename(const QString &path, const QByteArray &bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray beside = target + ".new";
    const int fd = ::open(beside.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::fdatasync(fd) != 0)
        throw std::runtime_error("cannot write " + beside.toStdString());
    ::close(fd);
    if (std::rename(beside.constData(), target.constData()) != 0)
        throw std::runtime_error("cannot rename " + beside.toStdString());
}

} // namespace

void runSaveBench(ResultTable &table)
{
    table.section("Save rule: pane → file",
                  "The save rule replaces the file through DurableWriter: a new file beside it, synced to the "
                  "disk, renamed, and the folder synced. The floor is one write() over the existing file, with no sync.");
    const TempFolder folder;
    for (const long long size : benchSizes) {
        const QByteArray bytes = typicalBase(qsizetype(size), 7);
        const QString path = folder.write(QStringLiteral("pane.txt"), bytes);
        const QString viewerPath = folder.write(QStringLiteral("viewer.txt"), bytes);
        const QString floorPath = folder.write(QStringLiteral("floor.txt"), bytes);
        const QString safePath = folder.write(QStringLiteral("safe.txt"), bytes);
        const int runs = std::max(5, runsFor(size) / 4);
        Floors floors(size);

        BufferPane pane;
        PaneFile paneFile(pane);
        paneFile.load(path);
        MemoPane viewer;
        PaneFile viewerFile(viewer);
        viewerFile.load(viewerPath);

        const Samples write = timeRuns(runs, [&] { floors.writeOnce(floorPath, bytes); });
        const Samples safe = timeRuns(runs, [&] { writeBesideAndRename(safePath, bytes); });
        const Samples rule = timeRuns(runs, [&] { paneFile.save(path); });
        const Samples fromViewer = timeRuns(runs, [&] { viewerFile.save(viewerPath); });

        table.addTimed("save rule (scratch pane)", size, rule, "one write()", write);
        table.addTimed("save from the viewer (text out of the document + save rule)", size, fromViewer,
                       "one write()", write);
        table.addTimed("  reference: write beside + fdatasync + rename", size, safe, "one write()", write);
    }
    table.flush();
}
