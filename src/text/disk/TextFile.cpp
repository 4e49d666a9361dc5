#include "text/disk/TextFile.h"

#include "text/disk/ContentHash.h"
#include "text/rules/FileErrors.h"
#include "text/rules/FileName.h"
#include "text/rules/HugePages.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <thread>

namespace {

// Hashes a buffer's whole blocks on another core while a read fills it: the
// hash costs about half the read's copy, which it then no longer adds to.
class HashBehind
{
public:
    // Only a read of many blocks gains more than a thread costs to start.
    static constexpr qint64 leastBytes = 8 * ContentHash::blockSize;

    explicit HashBehind(QByteArrayView buffer)
        : data_(buffer.data())
    {
        if (buffer.size() < leastBytes)
            return;
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error &) {
            // no thread to be had: each piece is hashed as it comes
        }
    }

    ~HashBehind() { stop(); }

    // Every byte read so far, in the buffer it was made with while the
    // thread runs.
    void readUpTo(QByteArrayView readSoFar)
    {
        if (thread_.joinable()) {
            filled_.store(readSoFar.size(), std::memory_order_release);
            filled_.notify_one();
        } else {
            hashBlocks(readSoFar);
        }
    }

    // Before the buffer moves: the pieces are hashed as they come from then on.
    void stop()
    {
        if (!thread_.joinable())
            return;
        filled_.store(-1);
        filled_.notify_one();
        thread_.join();
    }

    size_t result(QByteArrayView all)
    {
        stop();
        hash_.add(all.sliced(hashed_));
        return hash_.result();
    }

private:
    // the blocks whole so far, which cost the hash no copy
    void hashBlocks(QByteArrayView readSoFar)
    {
        const qint64 blocks = (readSoFar.size() - hashed_) / ContentHash::blockSize * ContentHash::blockSize;
        hash_.add(readSoFar.sliced(hashed_, blocks));
        hashed_ += blocks;
    }

    void run()
    {
        for (;;) {
            const qint64 filled = filled_.load(std::memory_order_acquire);
            if (filled < 0)
                return;
            if (filled - hashed_ >= ContentHash::blockSize)
                hashBlocks(QByteArrayView(data_, filled));
            else
                filled_.wait(filled);
        }
    }

    const char *const data_;
    ContentHash hash_;
    // the thread's, while it runs
    qint64 hashed_ = 0;
    std::atomic<qint64> filled_ = 0;
    std::thread thread_;
};

std::optional<struct stat> statOf(const QString &path, int (*statCall)(const char *, struct stat *) = ::stat)
{
    struct stat st;
    if (path.isEmpty() || statCall(filename::toDisk(path).constData(), &st) != 0)
        return std::nullopt;
    return st;
}

} // namespace

FileStamp stampOf(const struct stat &status)
{
    return {quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
            qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec, std::nullopt};
}

bool isStillAsStamped(const QString &path, const FileStamp &stamp)
{
    const auto st = statOf(path);
    if (!st || !S_ISREG(st->st_mode))
        return false;
    FileStamp now = stampOf(*st);
    now.contentHash = stamp.contentHash;
    if (now != stamp)
        return false;
    if (!stamp.contentHash)
        return true;
    try {
        return readFile(path, st->st_size).stamp == stamp;
    } catch (const AppError &) {
        // unreadable meanwhile: not the file that was stamped
        return false;
    }
}

bool isExistingFile(const QString &path)
{
    const auto st = statOf(path);
    return st && !S_ISDIR(st->st_mode);
}

bool isTakenName(const QString &path)
{
    const auto st = statOf(path, ::lstat);
    return st && !S_ISDIR(st->st_mode);
}

bool sameFile(const QString &a, const QString &b)
{
    const auto sa = statOf(a);
    const auto sb = statOf(b);
    return sa && sb && sa->st_dev == sb->st_dev && sa->st_ino == sb->st_ino;
}

// POSIX rather than QFile: a FIFO or device must be refused before a read
// could block on it, and a file larger than the limit must not be read whole.
// Pieces of the hash's block size stay in the cache for the scan, and the
// hash of a large file takes them on another core.
FileContent readFile(const QString &path, qint64 limit, const ReadScan &scan)
{
    constexpr qint64 piece = ContentHash::blockSize;
    SystemCalls &calls = SystemCalls::current();
    if (path.isEmpty())
        throw EFOpenError(path);
    Descriptor fd(calls.open(filename::toDisk(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0));
    struct stat st;
    if (!fd.isOpen() || calls.fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw EFOpenError(path);

    FileContent content;
    QByteArray &bytes = content.bytes;
    // the reported size only sizes the buffer: it may be 0 for a file that
    // has bytes, and the file may grow or shrink while it is read; what the
    // scan leaves unread is address space only
    bytes.resize(qsizetype(std::clamp<qint64>(st.st_size, 0, limit + 1)));
    preferHugePages(bytes.data(), size_t(bytes.size()));
    HashBehind hash(bytes);
    qint64 filled = 0;
    qint64 most = scan ? std::min(limit, scan({})) : limit;
    for (;;) {
        // look for more, up to the limit, first in a small buffer, since
        // growing a big one costs fresh memory
        char more[4096];
        const bool full = filled == bytes.size();
        if (filled >= most + 1)
            break;
        const ssize_t got = full
            ? calls.read(fd.get(), more, size_t(std::min<qint64>(sizeof more, most + 1 - filled)))
            : calls.read(fd.get(), bytes.data() + filled, size_t(std::min({piece, bytes.size() - filled, most + 1 - filled})));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw EFOpenError(path);
        if (got == 0)
            break;
        if (full) {
            hash.stop();
            bytes.resize(qsizetype(std::min<qint64>(limit + 1, std::max<qint64>(filled * 2, filled + qint64(sizeof more)))));
            std::memcpy(bytes.data() + filled, more, size_t(got));
        }
        filled += got;
        hash.readUpTo(QByteArrayView(bytes).first(filled));
        if (scan)
            most = std::min(limit, scan(QByteArrayView(bytes).first(filled)));
    }
    bytes.resize(qsizetype(filled));

    // stamped as the file is after the read, with the hash of what was read:
    // a change the read did not see leaves the two disagreeing
    if (calls.fstat(fd.get(), &st) != 0)
        throw EFOpenError(path);
    content.stamp = stampOf(st);
    if (filled > most) {
        content.rest = std::move(fd);
    } else {
        content.stamp.size = filled;
        content.stamp.contentHash = hash.result(content.bytes);
    }
    return content;
}
