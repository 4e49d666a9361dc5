/*
 * Runs one query over the files of a list and gathers what it finds in a results model. Batches
 * from the search go straight into the results through signals, and its end marks them finished.
 * The pane's own file is searched from a snapshot instead.
 */
#include "viewer/EveryBaseFind.h"

#include "folder/FolderCatalogue.h"
#include "text/model/PaneFile.h"
#include "text/model/TextModel.h"

#include <QDir>
#include <QFile>

EveryBaseFind::EveryBaseFind(FolderCatalogue &list, TextModel &memo1, PaneFile &memo1File)
    : list_(list), memo1_(memo1), memo1File_(memo1File)
{
    connect(&search_, &FolderSearch::found, &results_, &FindResults::add);
    connect(&search_, &FolderSearch::finished, &results_, &FindResults::finish);
}

void EveryBaseFind::search(const FindQuery &query)
{
    search_.cancel();
    results_.clear();
    if (query.matchesNothing()) {
        results_.finish();
        return;
    }
    std::vector<FolderBase> bases;
    // Stays -1 when no listed path equals the pane's file; if the third name does, it becomes 2,
    // its index in bases.
    int shown = -1;
    const QString shownFile = memo1File_.shownFile();
    for (const QString &name : list_.entries()) {
        const QString path = QDir(list_.folder()).filePath(name);
        if (path == shownFile)
            shown = int(bases.size());
        bases.push_back({name, std::filesystem::path(QFile::encodeName(path).toStdString())});
    }
    search_.start(std::move(bases), query, shown, memo1_.snapshot());
}

void EveryBaseFind::cancel()
{
    search_.cancel();
}
