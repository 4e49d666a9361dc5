#pragma once

#include "folder/FolderSearch.h"
#include "viewer/FindResults.h"

#include <QObject>

class FolderCatalogue;
class PaneFile;
class TextModel;

// A find in every base of the file list: the shown base as the viewer
// holds it, the others from disk, their results listed as they come. A new
// search or cancel() stops the one in progress.
class EveryBaseFind final : public QObject
{
    Q_OBJECT

public:
    EveryBaseFind(FolderCatalogue &list, TextModel &memo1, PaneFile &memo1File);

    FindResults &results() { return results_; }

    void search(const FindQuery &query);
    void cancel();
    bool isRunning() const { return search_.isRunning(); }

private:
    FolderCatalogue &list_;
    TextModel &memo1_;
    PaneFile &memo1File_;
    FolderSearch search_;
    FindResults results_;
};
