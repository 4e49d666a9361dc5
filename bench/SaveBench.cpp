/*
 * Times saving a text to disk against cheaper ways to write the same bytes, and puts the figures
 * in a table. Two set-ups are measured in turn: a bare pane saved through PaneFile, then the real
 * window after a typed letter. Samples gathered in the loops become table rows, and each section
 * is flushed before the next one begins. The files live in temporary folders, which must outlast
 * the windows and panes that use them.
 */
#include "BenchData.h"
#include "Floors.h"
#include "FormDriving.h"
#include "PaintWatch.h"
#include "ResultTable.h"
#include "Sections.h"

#include "forms/DesktopServices.h"
#include "forms/MemoPane.h"
#include "forms/Unit1.h"
#include "text/disk/DurableWriter.h"
#include "text/model/PaneFile.h"
#include "text/model/TextModel.h"

#include <QFile>
#include <QTest>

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
    // O_TRUNC empties a ".new" file left by an earlier run, so the bytes never mix with old ones.
    const int fd = ::open(beside.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The tests run left to right: open, write, then sync. A write that takes fewer bytes than
    // asked counts as a failure, so a short file never reaches the rename.
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::fdatasync(fd) != 0)
        throw std::runtime_error("cannot write " + beside.toStdString());
    ::close(fd);
    // Both names lie in one folder, so the rename stays within one file system and swaps the new
    // file in for the old in one step.
    if (std::rename(beside.constData(), target.constData()) != 0)
        throw std::runtime_error("cannot rename " + beside.toStdString());
}

// "Zapis zmian w pliku" in the window after a letter typed at the start of
// the shown file, beside the save rule's own writer given the same bytes in
// one buffer, in the same folder.
void saveFromViewer(ResultTable &table)
{
    table.section("Saving from the viewer: \"Zapis zmian w pliku\" → file",
                  "The window shows the file and a letter is typed at its start; then the menu's command "
                  "writes the viewer back, its text handed to DurableWriter piece by piece. The floor is "
                  "DurableWriter::replace with the viewer's bytes in one QByteArray, to a file in the same "
                  "folder, with the same syncs. Runs alternate.");
    for (const long long size : {benchSizes[3], largeBaseSize}) {
        const TempFolder folder;
        folder.write(QStringLiteral("base.txt"), typicalBase(qsizetype(size), 7));
        // not a *.txt file, so not in the window's list
        const QString floorPath = folder.write(QStringLiteral("floor.bin"), {});

        DesktopServices services;
        // The form is declared after the folder and the services, so it is destroyed before them.
        TForm1 form(programIn(folder.path()), services.forMainWindow());
        showAndWait(form);
        const PaintWatch viewer(form.Memo1->viewport());
        timeShow(form, viewer, 0);
        form.Memo1->setFocus();

        Samples fromViewer;
        Samples rule;
        for (int run = 0; run < 6; ++run) {
            // The key press stays outside the timed part; it changes the text before each save, so
            // no run saves an unedited viewer.
            QTest::keyClick(form.Memo1, Qt::Key_X);
            auto start = Clock::now();
            form.ZapisZmian1Click();
            const double saved = millisecondsSince(start);
            // The text is gathered between the two timings, so the cost of building one buffer
            // falls on neither. It is taken anew in each run, so the floor writes what the viewer
            // holds after that run's letter.
            const QByteArray bytes = form.Memo1->model().wholeText();
            start = Clock::now();
            DurableWriter::replace(floorPath, QByteArrayView(bytes));
            const double replaced = millisecondsSince(start);
            // the first of each is a warm-up
            if (run > 0) {
                fromViewer.add(saved);
                rule.add(replaced);
            }
        }
        // Six runs less the warm-up leave five samples a side. With a floor median of 100 ms, the
        // viewer may take up to 130 ms.
        table.addTimed("save from the viewer", size, fromViewer, "DurableWriter::replace, one QByteArray", rule,
                       verdict("≤ 1.3× the floor", fromViewer.median() <= 1.3 * rule.median()));
    }
    table.flush();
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
        const QString floorPath = folder.write(QStringLiteral("floor.txt"), bytes);
        const QString safePath = folder.write(QStringLiteral("safe.txt"), bytes);
        // A quarter of the usual runs, but at least five: 40 becomes 10, while 12 would give 3 and
        // is raised to 5.
        const int runs = std::max(5, runsFor(size) / 4);
        Floors floors(size);

        TextModel pane;
        PaneFile paneFile(pane);
        // The load fills the pane before any timing, so the save below has the file's text to
        // write.
        paneFile.load(path);

        // Each way of writing has its own file of equal content, so none of them works on a file
        // another has just replaced.
        const Samples write = timeRuns(runs, [&] { floors.writeOnce(floorPath, bytes); });
        const Samples safe = timeRuns(runs, [&] { writeBesideAndRename(safePath, bytes); });
        const Samples rule = timeRuns(runs, [&] { paneFile.save(path); });

        table.addTimed("save rule (scratch pane)", size, rule, "one write()", write);
        table.addTimed("  reference: write beside + fdatasync + rename", size, safe, "one write()", write);
    }
    table.flush();
    saveFromViewer(table);
}
