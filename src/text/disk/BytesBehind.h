#pragma once

#include <QByteArrayView>

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

// Goes over a buffer's bytes on another core while a read fills it: a pass
// that costs about as much as the read's copy then adds nothing to the time
// of the read, where on the reading thread it would add all of it. The pass
// is handed every byte read so far, as often as it catches up, and takes
// those it has not seen yet.
class BytesBehind
{
public:
    using Pass = std::function<void(QByteArrayView readSoFar)>;

    // Only a read of many megabytes gains more than a thread costs to start;
    // a smaller one is passed over on the reading thread, piece by piece.
    static constexpr qint64 leastBytes = 8 << 20;

    // buffer: where the read puts the bytes, from its start. An empty pass
    // is no pass.
    BytesBehind(QByteArrayView buffer, Pass pass);
    ~BytesBehind() { stop(); }
    BytesBehind(const BytesBehind &) = delete;
    BytesBehind &operator=(const BytesBehind &) = delete;

    // Every byte read so far, in the buffer given while the thread runs.
    void readUpTo(QByteArrayView readSoFar);
    // Before the buffer moves: from then on, each readUpTo passes over the
    // bytes on the reading thread.
    void stop();
    // All the bytes read: the pass has seen every one once this returns, or
    // this throws what the pass threw.
    void finish(QByteArrayView all);

private:
    void run();

    const char *const data_;
    Pass pass_;
    // the bytes read so far, or -1 once the thread is to end
    std::atomic<qint64> filled_ = 0;
    // what the pass threw on the thread; it is not run again after that
    std::exception_ptr failed_;
    std::thread thread_;
};
