#include "text/disk/TextFile.h"

#include "text/disk/BytesBehind.h"
#include "text/disk/ContentHash.h"
#include "text/rules/FileErrors.h"
#include "text/rules/FileName.h"
#include "text/rules/HugePages.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace {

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
// Pieces of the hash's block size stay in the cache for the scan; the hash of
// a large file, and the scan's pass behind, take them on other cores.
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
    // whole blocks, which cost the hash no copy, until the read ends
    ContentHash hash;
    qint64 hashed = 0;
    BytesBehind hashing(bytes, [&hash, &hashed](QByteArrayView readSoFar) {
        const qint64 blocks = (readSoFar.size() - hashed) / ContentHash::blockSize * ContentHash::blockSize;
        hash.add(readSoFar.sliced(hashed, blocks));
        hashed += blocks;
    });
    BytesBehind scanning(bytes, scan.behind);
    qint64 filled = 0;
    qint64 most = scan.limit ? std::min(limit, scan.limit({})) : limit;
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
            hashing.stop();
            scanning.stop();
            bytes.resize(qsizetype(std::min<qint64>(limit + 1, std::max<qint64>(filled * 2, filled + qint64(sizeof more)))));
            std::memcpy(bytes.data() + filled, more, size_t(got));
        }
        filled += got;
        const QByteArrayView readSoFar = QByteArrayView(bytes).first(filled);
        hashing.readUpTo(readSoFar);
        scanning.readUpTo(readSoFar);
        if (scan.limit)
            most = std::min(limit, scan.limit(readSoFar));
    }
    const QByteArrayView read = QByteArrayView(bytes).first(filled);
    hashing.finish(read);
    scanning.finish(read);
    bytes.resize(qsizetype(filled));

    // stamped as the file is after the read, with the hash of what was read:
    // a change the read did not see leaves the two disagreeing
    if (calls.fstat(fd.get(), &st) != 0)
        throw EFOpenError(path);
    content.stamp = stampOf(st);
    if (filled > most) {
        content.rest = std::move(fd);
    } else {
        hash.add(QByteArrayView(bytes).sliced(hashed));
        content.stamp.size = filled;
        content.stamp.contentHash = hash.result();
    }
    return content;
}
