#include "folder/FolderSearch.h"

#include "folder/BaseReading.h"
#include "text/find/TextFinder.h"
#include "text/rules/AppError.h"
#include "text/rules/FileErrors.h"

#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <mutex>
#include <optional>
#include <stop_token>

// One search of every base: what the workers share with the window's thread.
struct FolderSearch::Run
{
    std::vector<FolderBase> bases;
    FindQuery query;
    int shownEntry = -1;
    TextSnapshot shown;
    std::stop_source stop;
    // the next base for a worker to take
    std::atomic<int> next{0};
    // rows listed by the workers so far, to stop listing near mostListed
    std::atomic<qsizetype> listed{0};

    std::mutex mutex;
    std::vector<std::optional<BaseFindings>> done;
    bool deliveryAsked = false;

    // on the window's thread only
    int delivered = 0;
    qsizetype rowsDelivered = 0;
    qsizetype matches = 0;
};

FolderSearch::FolderSearch(QObject *parent)
    : QObject(parent)
{
}

FolderSearch::~FolderSearch()
{
    cancel();
    for (QFuture<void> &worker : working_)
        worker.waitForFinished();
}

void FolderSearch::start(std::vector<FolderBase> bases, const FindQuery &query, int shownEntry, const TextSnapshot &shown)
{
    cancel();
    working_.removeIf([](const QFuture<void> &worker) { return worker.isFinished(); });
    auto run = std::make_shared<Run>();
    run->bases = std::move(bases);
    run->query = query;
    run->shownEntry = shownEntry;
    run->shown = shown;
    run->done.resize(run->bases.size());
    run_ = run;
    if (run->bases.empty()) {
        QMetaObject::invokeMethod(this, [this, run] { deliver(run); }, Qt::QueuedConnection);
        return;
    }
    const int workers = std::min<int>(pool_.maxThreadCount(), int(run->bases.size()));
    for (int worker = 0; worker < workers; ++worker)
        working_.append(QtConcurrent::run(&pool_, [this, run] { work(run); }));
}

void FolderSearch::cancel()
{
    if (run_)
        run_->stop.request_stop();
    run_.reset();
}

void FolderSearch::work(const std::shared_ptr<Run> &run)
{
    const std::stop_token stop = run->stop.get_token();
    // a query of the worker's own, so that no count of references to it is
    // shared between threads base after base
    const FindQuery query(run->query.text(), run->query.options());
    // one buffer for the bases this worker reads, its memory used again
    QByteArray text;
    for (int entry = run->next++; entry < int(run->bases.size()) && !stop.stop_requested(); entry = run->next++) {
        BaseFindings findings;
        findings.entry = entry;
        findings.name = run->bases[size_t(entry)].name;
        TextSnapshot snapshot;
        if (entry == run->shownEntry) {
            snapshot = run->shown;
        } else {
            try {
                readBaseText(run->bases[size_t(entry)].path, text);
                snapshot.append(text, 0, text.size());
            } catch (const AppError &error) {
                findings.error = error.message();
            } catch (const std::bad_alloc &) {
                findings.error = EInvalidOperation().message();
            }
        }
        if (findings.error.isEmpty()) {
            const qsizetype room = std::clamp<qsizetype>(mostListed - run->listed.load(), 0, mostListedInBase);
            if (!findInBase(TextFinder(std::move(snapshot), query), room, findings, stop))
                return;
            if (!findings.matches.empty())
                run->listed += qsizetype(findings.matches.size());
        }
        std::lock_guard lock(run->mutex);
        run->done[size_t(entry)] = std::move(findings);
        if (!run->deliveryAsked) {
            run->deliveryAsked = true;
            QMetaObject::invokeMethod(this, [this, run] { deliver(run); }, Qt::QueuedConnection);
        }
    }
}

void FolderSearch::deliver(const std::shared_ptr<Run> &run)
{
    if (run != run_)
        return;
    QList<BaseFindings> batch;
    {
        std::lock_guard lock(run->mutex);
        run->deliveryAsked = false;
        while (run->delivered < int(run->done.size()) && run->done[size_t(run->delivered)]) {
            batch.append(std::move(*run->done[size_t(run->delivered)]));
            run->done[size_t(run->delivered)].reset();
            ++run->delivered;
        }
    }
    for (BaseFindings &findings : batch) {
        run->matches += findings.count;
        // the workers list near the most; the rows told keep to it exactly
        const qsizetype room = std::max<qsizetype>(0, mostListed - run->rowsDelivered);
        if (qsizetype(findings.matches.size()) > room)
            findings.matches.resize(size_t(room));
        run->rowsDelivered += qsizetype(findings.matches.size());
    }
    if (!batch.isEmpty())
        emit found(batch);
    // one told of the batch may have started another search, or cancelled this one
    if (run != run_ || run->delivered < int(run->done.size()))
        return;
    run_.reset();
    emit finished(run->matches);
}
