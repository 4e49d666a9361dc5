#pragma once

#include "folder/BaseFindings.h"
#include "text/find/FindQuery.h"
#include "text/model/TextSnapshot.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QThreadPool>

#include <memory>
#include <vector>

// Searches every base of the list, beside each other off the window's
// thread, and tells what each holds in the list's order as the bases are
// done: the shown one as the viewer holds it, unsaved edits included, the
// others as read from disk. No base is written, locked or kept open; one
// that cannot be read gets its error and the search goes on. A new search,
// or cancel(), stops the one in progress, which then tells nothing more.
class FolderSearch : public QObject
{
    Q_OBJECT

public:
    // Rows listed at most in all, and in one base; the counts take in every match.
    static constexpr qsizetype mostListed = 100000;
    static constexpr qsizetype mostListedInBase = 10000;

    explicit FolderSearch(QObject *parent = nullptr);
    // Stops what runs and waits for it.
    ~FolderSearch() override;

    // shownEntry is the place in bases of the base whose text is shown, or -1.
    void start(std::vector<FolderBase> bases, const FindQuery &query, int shownEntry, const TextSnapshot &shown);
    void cancel();
    bool isRunning() const { return run_ != nullptr; }

signals:
    // The next bases in the list's order, done.
    void found(const QList<BaseFindings> &bases);
    // Every base is done; matches in all of them.
    void finished(qsizetype matches);

private:
    struct Run;
    void work(const std::shared_ptr<Run> &run);
    void deliver(const std::shared_ptr<Run> &run);

    QThreadPool pool_;
    std::shared_ptr<Run> run_;
    QList<QFuture<void>> working_;
};
