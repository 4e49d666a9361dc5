#pragma once

#include "text/find/TextFinder.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QThreadPool>

#include <stop_token>

// Runs a window's finds off its thread and tells of each result on it: the
// look for a match (next or previous) and the count go on beside each other,
// and each new one cancels the one of its kind still in progress, whose
// result is then never told. A cancelled search stops within a stretch of
// the text.
class FindRunner : public QObject
{
    Q_OBJECT

public:
    enum class Direction { Next, Previous };

    explicit FindRunner(QObject *parent = nullptr);
    // Stops what runs and waits for it: a stretch of the text at most.
    ~FindRunner() override;

    // finder.next(from), or finder.previous(from); found() or notFound() tells.
    void find(const TextFinder &finder, qsizetype from, Direction direction);
    // finder.count(mark); counted() tells.
    void count(const TextFinder &finder, qsizetype mark);
    // The count in progress, whose result is then never told.
    void cancelCount();
    void cancel();
    bool isFinding() const { return findRunning_; }
    bool isCounting() const { return countRunning_; }
    // The threads the searches run on, for a test to hold.
    QThreadPool &threads() { return pool_; }

signals:
    void found(FoundMatch match);
    void notFound();
    void counted(FindCount count);

private:
    // A search of one kind: the latest one asked for, and its stop.
    struct Lane
    {
        quint64 latest = 0;
        std::stop_source stop;
    };
    void restart(Lane &lane);

    // threads of its own: Qt's painter fills a big area on threads of the
    // global pool and waits for them, so searches there could delay a paint
    QThreadPool pool_;
    Lane finding_;
    Lane counting_;
    bool findRunning_ = false;
    bool countRunning_ = false;
    // the searches not yet seen to end, cancelled ones too: the destructor waits for them
    QList<QFuture<void>> working_;
};
