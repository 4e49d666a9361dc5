#include "text/TextFile.h"

#include "text/FileErrors.h"
#include "text/HugePages.h"

#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileStamp stampFrom(const struct stat &st)
{
    return {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

std::optional<struct stat> statOf(const QString &path)
{
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return st;
}

bool isReadOnly(const struct stat &st)
{
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Closes the descriptor on every way out.
class Descriptor
{
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

bool isStillAsStamped(const QString &path, const FileStamp &stamp)
{
    const auto st = statOf(path);
    if (!st || !S_ISREG(st->st_mode))
        return false;
    FileStamp now = stampFrom(*st);
    now.contentHash = stamp.contentHash;
    if (now != stamp)
        return false;
    try {
        return readWholeFile(path, st->st_size).stamp == stamp;
    } catch (const AppError &) {
        // unreadable, or grown meanwhile: not the file that was stamped
        return false;
    }
}

bool isExistingFile(const QString &path)
{
    const auto st = statOf(path);
    return st && !S_ISDIR(st->st_mode);
}

bool sameFile(const QString &a, const QString &b)
{
    const auto sa = statOf(a);
    const auto sb = statOf(b);
    return sa && sb && sa->st_dev == sb->st_dev && sa->st_ino == sb->st_ino;
}

// POSIX rather than QFile: a FIFO or device must be refused before a read
// could block on it, and the size must be known before anything is read.
FileContent readWholeFile(const QString &path, qint64 limit)
{
    if (path.isEmpty())
        throw EFOpenError(path);
    const Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw EFOpenError(path);
    if (st.st_size > limit)
        throw EInvalidOperation();

    FileContent content;
    content.stamp = stampFrom(st);
    QByteArray &bytes = content.bytes;
    bytes.resize(qsizetype(st.st_size));
    preferHugePages(bytes.data(), size_t(bytes.size()));
    qint64 filled = 0;
    for (;;) {
        // the file may have grown since fstat: look for more, up to the limit,
        // first in a small buffer, since growing a big one costs fresh memory
        char more[4096];
        const bool full = filled == bytes.size();
        if (full && filled >= limit + 1)
            break;
        const ssize_t got = full
            ? ::read(fd.get(), more, size_t(std::min<qint64>(sizeof more, limit + 1 - filled)))
            : ::read(fd.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw EFOpenError(path);
        if (got == 0)
            break;
        if (full) {
            bytes.resize(qsizetype(std::min<qint64>(limit + 1, std::max<qint64>(filled * 2, filled + qint64(sizeof more)))));
            std::memcpy(bytes.data() + filled, more, size_t(got));
        }
        filled += got;
    }
    if (filled > limit)
        throw EInvalidOperation();
    bytes.resize(qsizetype(filled));
    content.stamp.contentHash = qHash(QByteArrayView(bytes));
    return content;
}

FileStamp writeWholeFile(const QString &path, QByteArrayView bytes)
{
    const auto st = statOf(path);
    if (st && (!S_ISREG(st->st_mode) || isReadOnly(*st)))
        throw EFCreateError(path);

    QSaveFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly))
        throw EFCreateError(path);
    // The new content goes in a new file: give it the old file's owner (only
    // root can, and only root would otherwise take the file over) and its own
    // permission bits (QSaveFile copies them as the running user sees them,
    // which adds owner bits the file never had).
    if (st) {
        [[maybe_unused]] const int owned = ::fchown(file.handle(), st->st_uid, st->st_gid);
        ::fchmod(file.handle(), st->st_mode & 0777);
    }
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        throw EWriteError();
    }
    if (!file.commit())
        throw EWriteError();
    const auto written = statOf(path);
    FileStamp stamp = written ? stampFrom(*written) : FileStamp{};
    stamp.contentHash = qHash(bytes);
    return stamp;
}

bool createNewFile(const QString &path, QByteArrayView bytes)
{
    if (path.isEmpty())
        throw EFCreateError(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const QFileInfo existing(path);
        if (existing.isSymLink() || (existing.exists() && !existing.isDir()))
            return false;
        throw EFCreateError(path);
    }
    const bool written = file.write(bytes.data(), bytes.size()) == bytes.size() && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        // a half-written new file is no use to anyone: it goes
        file.remove();
        throw EWriteError();
    }
    return true;
}
