/*
 * Passes over a growing buffer, on a second thread for a big one and otherwise inside readUpTo.
 * filled_ tells that thread how many bytes are ready. finish joins it before reading failed_, then
 * runs the pass once more.
 */
#include "text/disk/BytesBehind.h"

#include <system_error>

BytesBehind::BytesBehind(QByteArrayView buffer, Pass pass)
    : data_(buffer.data())
    , pass_(std::move(pass))
{
    if (!pass_ || buffer.size() < leastBytes)
        return;
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error &) {
        // no thread to be had: each piece is passed over as it comes
    }
}

void BytesBehind::readUpTo(QByteArrayView readSoFar)
{
    if (thread_.joinable()) {
        // Pairs with the acquire in run, so the bytes are visible along with their count.
        filled_.store(readSoFar.size(), std::memory_order_release);
        filled_.notify_one();
    } else if (pass_ && !failed_) {
        pass_(readSoFar);
    }
}

void BytesBehind::stop()
{
    if (!thread_.joinable())
        return;
    // May overwrite a count the thread has not seen; the last pass in finish covers those bytes.
    filled_.store(-1);
    filled_.notify_one();
    thread_.join();
}

void BytesBehind::finish(QByteArrayView all)
{
    stop();
    if (failed_)
        std::rethrow_exception(failed_);
    if (pass_)
        pass_(all);
}

void BytesBehind::run()
{
    qint64 seen = 0;
    for (;;) {
        const qint64 filled = filled_.load(std::memory_order_acquire);
        if (filled < 0)
            return;
        if (filled == seen) {
            // Returns at once if filled_ changed since the load, so no notify is missed.
            filled_.wait(filled);
            continue;
        }
        try {
            pass_(QByteArrayView(data_, filled));
        } catch (...) {
            failed_ = std::current_exception();
            return;
        }
        seen = filled;
    }
}
