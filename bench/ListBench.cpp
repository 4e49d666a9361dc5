/*
 * Times how long the file list takes to refill and paint for folders of 1,000, 10,000 and 100,000
 * names, and splits that time into its parts. For each folder the whole form is timed first, then
 * two catalogues without a view, then a plain list view with the names ready. All are set beside
 * one pass of readdir() over the same folder. The form and the view are shown before their runs,
 * so showing them is not in the figures.
 */
#include "BenchData.h"
#include "PaintWatch.h"
#include "ResultTable.h"
#include "Sections.h"

#include "folder/FolderCatalogue.h"
#include "forms/FileListBox.h"
#include "forms/DesktopServices.h"
#include "forms/Unit1.h"

#include <QFile>
#include <QListView>
#include <QStringListModel>

#include <dirent.h>
#include <stdexcept>

namespace {

// One pass over the folder's names, with nothing done to them.
int countNames(const QString &folder)
{
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        throw std::runtime_error("cannot open " + folder.toStdString());
    int count = 0;
    // The entries . and .. are counted as well, as readdir() returns them.
    while (::readdir(dir))
        ++count;
    ::closedir(dir);
    return count;
}

} // namespace

void runListBench(ResultTable &table)
{
    table.section("Filling the list: re-read of the folder → the list painted",
                  "The folders hold only *.txt files with names of Polish words and a number. The rows "
                  "below each figure split it: the catalogue without a view, in the locale of the run "
                  "and in Polish order, and a bare QListView (QStringListModel, uniform item sizes) "
                  "painting the same names.");
    for (const int count : {1000, 10000, 100000}) {
        const TempFolder folder;
        fillWithNames(folder, count);
        const int runs = count >= 100000 ? 7 : count >= 10000 ? 11 : 21;
        const std::string files = format("%d files", count);

        const Samples floor = timeRuns(runs, [&] { countNames(folder.path()); });

        Samples filled;
        {
            // The block ends the form's life before the parts are timed, so its window handles no
            // events during them.
            DesktopServices services;
            TForm1 form(programIn(folder.path()), services.forMainWindow());
            showAndWait(form);
            const PaintWatch list(form.FileListBox1->viewport());
            filled = timeRuns(runs, [&] {
                const int before = list.paints();
                form.catalogue().reread();
                list.waitForPaintAfter(before);
            });
        }

        FolderCatalogue catalogue;
        catalogue.applyFolderPath(programIn(folder.path()));
        const Samples catalogueOnly = timeRuns(runs, [&] { catalogue.reread(); });
        // the users' own order, whatever locale the benchmark runs in
        FolderCatalogue polish(QStringLiteral("*.txt"), QLocale(QLocale::Polish, QLocale::Poland));
        polish.applyFolderPath(programIn(folder.path()));
        const Samples polishOnly = timeRuns(runs, [&] { polish.reread(); });

        QListView view;
        QStringListModel model;
        view.setModel(&model);
        // With uniform sizes the view measures one item and takes the rest to be the same, which
        // matters at 100,000 names.
        view.setUniformItemSizes(true);
        QFont listFont(QStringLiteral("Sans Serif"), 10);
        listFont.setBold(true);
        view.setFont(listFont);
        view.resize(185, 400);
        showAndWait(view);
        const PaintWatch viewPaints(view.viewport());
        const QStringList names = catalogue.entries();
        const Samples viewOnly = timeRuns(runs, [&] {
            const int before = viewPaints.paints();
            // Setting the list resets the model, even with the same names, so each run leads to a
            // new paint.
            model.setStringList(names);
            viewPaints.waitForPaintAfter(before);
        });

        // Zero bytes leave the size and rate columns empty. Targets are judged at 100,000 files
        // alone: with a pass of 40 ms and a fill of 180 ms both are met, as 180 is within 500 and
        // within 5 × 40 = 200.
        table.addTimed("list filled and painted: " + files, 0, filled, "one readdir() pass", floor,
                       count == 100000 ? verdict("≤ 0.5 s", filled.median() <= 500) + "; "
                                             + verdict("≤ 5× the pass", filled.median() <= 5 * floor.median())
                                       : std::string());
        table.addTimed("  catalogue alone (read, match, sort)", 0, catalogueOnly, "one readdir() pass", floor);
        table.addTimed("  catalogue alone, Polish order", 0, polishOnly, "one readdir() pass", floor);
        table.addTimed("  bare QListView: set names + paint", 0, viewOnly, "one readdir() pass", floor);
    }
    table.flush();
}
