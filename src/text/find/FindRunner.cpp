/*
 * Runs searches on the pool's threads and hands each result back as a call queued to the runner's
 * own thread. The tickets and running flags are touched only there, given that the methods are
 * called there too, so they need no lock.
 */
#include "text/find/FindRunner.h"

#include <QtConcurrent/QtConcurrentRun>

FindRunner::FindRunner(QObject *parent)
    : QObject(parent)
{
    // a find and a count beside each other, and cancelled ones ending their stretch
    pool_.setMaxThreadCount(4);
}

FindRunner::~FindRunner()
{
    // The searches use this object, so they must end before its members go; stopping them first
    // keeps the wait short.
    cancel();
    for (QFuture<void> &search : working_)
        search.waitForFinished();
}

void FindRunner::restart(Lane &lane)
{
    lane.stop.request_stop();
    // A stop once requested stays so: the old searches keep their token, and the next one needs a
    // fresh source.
    lane.stop = std::stop_source();
    ++lane.latest;
    working_.removeIf([](const QFuture<void> &search) { return search.isFinished(); });
}

void FindRunner::find(const TextFinder &finder, qsizetype from, Direction direction)
{
    restart(finding_);
    findRunning_ = true;
    const quint64 ticket = finding_.latest;
    working_.append(QtConcurrent::run(&pool_, [this, finder, from, direction, ticket, stop = finding_.stop.get_token()] {
        const std::optional<FoundMatch> match =
            direction == Direction::Next ? finder.next(from, stop) : finder.previous(from, stop);
        if (stop.stop_requested())
            return;
        QMetaObject::invokeMethod(this, [this, match, ticket] {
            // A result may already be queued when a newer search or a cancel comes, too late for
            // the stop token; the raised ticket drops it here.
            if (ticket != finding_.latest)
                return;
            findRunning_ = false;
            if (match)
                emit found(*match);
            else
                emit notFound();
        }, Qt::QueuedConnection);
    }));
}

void FindRunner::count(const TextFinder &finder, qsizetype mark)
{
    restart(counting_);
    countRunning_ = true;
    const quint64 ticket = counting_.latest;
    working_.append(QtConcurrent::run(&pool_, [this, finder, mark, ticket, stop = counting_.stop.get_token()] {
        const std::optional<FindCount> count = finder.count(mark, stop);
        if (!count)
            return;
        QMetaObject::invokeMethod(this, [this, count, ticket] {
            if (ticket != counting_.latest)
                return;
            countRunning_ = false;
            emit counted(*count);
        }, Qt::QueuedConnection);
    }));
}

void FindRunner::cancelCount()
{
    restart(counting_);
    countRunning_ = false;
}

void FindRunner::cancel()
{
    restart(finding_);
    findRunning_ = false;
    cancelCount();
}
