#include "text/disk/DurableWriter.h"

#include "text/disk/ContentHash.h"
#include "text/rules/FileErrors.h"
#include "text/rules/FileName.h"
#include "text/disk/FileTail.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray("./") : path.left(slash + 1);
}

QByteArray nameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// Where path leads through every link on the way: the link stays, its final
// target is replaced. Empty for links in a circle.
QByteArray finalTarget(QByteArray path)
{
    for (int links = 0; links < 40; ++links) {
        struct stat st;
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), target, sizeof target);
        if (length <= 0 || size_t(length) == sizeof target)
            return {};
        const QByteArray next(target, length);
        path = next.startsWith('/') ? next : folderOf(path) + next;
    }
    return {};
}

bool isReadOnly(const struct stat &st)
{
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int randomLetters = 8;

// short enough for any file system's longest name
QByteArray hiddenPrefixOf(const QByteArray &target)
{
    return '.' + nameOf(target).left(200) + '.';
}

// A hidden name beside the target, so the list never shows it.
QByteArray hiddenNameBeside(const QByteArray &target)
{
    QByteArray name = folderOf(target) + hiddenPrefixOf(target);
    for (int i = 0; i < randomLetters; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return name;
}

bool isHiddenNameOf(const QByteArray &target, QByteArrayView name)
{
    const QByteArray prefix = hiddenPrefixOf(target);
    if (name.size() != prefix.size() + randomLetters || !name.startsWith(prefix))
        return false;
    const QByteArrayView random = name.sliced(prefix.size());
    return std::all_of(random.begin(), random.end(), [](char c) { return std::memchr(letters, c, sizeof letters - 1) != nullptr; });
}

// A save killed part-way cannot remove its copy: the next save of the same
// file does. A writer holds a lock on its copy to the end, so a copy whose
// lock is free has no writer left. Where a file system has no locks, no copy
// is taken for abandoned.
void removeAbandonedBeside(const QByteArray &target)
{
    const QByteArray folder = folderOf(target);
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        if (!isHiddenNameOf(target, entry->d_name))
            continue;
        const int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat st;
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        if (fd >= 0)
            ::close(fd);
    }
    ::closedir(dir);
}

} // namespace

DurableWriter::DurableWriter(const QString &path)
    : calls_(SystemCalls::current()), path_(path)
{
}

DurableWriter::~DurableWriter()
{
    if (!newFile_.isEmpty())
        calls_.unlink(newFile_.constData());
    if (lock_ >= 0)
        ::close(lock_);
}

FileStamp DurableWriter::replace(const QString &path, QByteArrayView bytes, const FileTail *tail,
                                 const Replaced &replaced)
{
    return replace(path, [bytes](const Chunks &chunks) { chunks(bytes); }, tail, replaced);
}

FileStamp DurableWriter::replace(const QString &path, const Content &content, const FileTail *tail,
                                 const Replaced &replaced)
{
    const QByteArray target = path.isEmpty() ? QByteArray() : finalTarget(filename::toDisk(path));
    if (target.isEmpty())
        throw EFCreateError(path);
    struct stat old;
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || isReadOnly(old) || ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0))
        throw EFCreateError(path);

    removeAbandonedBeside(target);
    DurableWriter writer(path);
    writer.createBeside(target, exists);
    if (exists)
        writer.takeOwnerAndMode(old);
    ContentHash hash;
    content([&](QByteArrayView chunk) {
        writer.writeAll(chunk);
        if (!tail)
            hash.add(chunk);
    });
    if (tail)
        writer.copy(*tail);
    FileStamp stamp = writer.syncAndClose();
    // a tail is not read into memory, so it is not hashed either
    if (!tail)
        stamp.contentHash = hash.result();
    writer.putInPlaceOf(target);
    if (replaced)
        replaced(stamp);
    syncFolderOf(target);
    return stamp;
}

bool DurableWriter::create(const QString &path, QByteArrayView bytes)
{
    if (path.isEmpty())
        throw EFCreateError(path);
    DurableWriter writer(path);
    const QByteArray name = filename::toDisk(path);
    writer.fd_ = Descriptor(writer.calls_.open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!writer.fd_.isOpen()) {
        if (isTakenName(path))
            return false;
        throw EFCreateError(path);
    }
    writer.newFile_ = name;
    writer.writeAll(bytes);
    writer.syncAndClose();
    syncFolderOf(name);
    writer.newFile_.clear();
    return true;
}

void DurableWriter::createBeside(const QByteArray &target, bool targetExists)
{
    // private while it is written when it will take another file's owner and mode
    const mode_t mode = targetExists ? 0600 : 0666;
    for (int attempt = 0; attempt < 16 && !fd_.isOpen(); ++attempt) {
        const QByteArray name = hiddenNameBeside(target);
        fd_ = Descriptor(calls_.open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (!fd_.isOpen() && errno != EEXIST)
            break;
        if (fd_.isOpen() && lockNewFile())
            newFile_ = name;
        else if (fd_.isOpen())
            // another save took it for abandoned in the moment before the lock
            fd_ = Descriptor();
    }
    if (!fd_.isOpen())
        throw EFCreateError(path_);
}

// Locked through a descriptor of its own, the lock outlasts the checked
// close of the written one until the copy has taken the target's place.
// False when the copy was removed before it was locked.
bool DurableWriter::lockNewFile()
{
    lock_ = ::fcntl(fd_.get(), F_DUPFD_CLOEXEC, 0);
    if (lock_ < 0 || ::flock(lock_, LOCK_EX) != 0)
        return true;
    struct stat st;
    if (::fstat(lock_, &st) == 0 && st.st_nlink > 0)
        return true;
    ::close(lock_);
    lock_ = -1;
    return false;
}

// Root must not take another user's file over, and nobody may lose the
// group a shared file had: a new file that cannot be given them is refused.
void DurableWriter::takeOwnerAndMode(const struct stat &target)
{
    struct stat made;
    if (calls_.fstat(fd_.get(), &made) != 0)
        throw EFCreateError(path_);
    if ((made.st_uid != target.st_uid || made.st_gid != target.st_gid)
        && calls_.fchown(fd_.get(), target.st_uid, target.st_gid) != 0)
        throw EFCreateError(path_);
    if ((made.st_mode & 0777) != (target.st_mode & 0777) && calls_.fchmod(fd_.get(), target.st_mode & 0777) != 0)
        throw EFCreateError(path_);
}

void DurableWriter::writeAll(QByteArrayView bytes)
{
    const char *next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = calls_.write(fd_.get(), next, size_t(std::min<qsizetype>(left, 1 << 30)));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw EWriteError();
        next += written;
        left -= written;
    }
}

void DurableWriter::copy(const FileTail &tail)
{
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (qint64 copied = 0;;) {
        const ssize_t got = calls_.pread(tail.descriptor(), buffer.data(), size_t(buffer.size()), off_t(tail.from() + copied));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw EWriteError();
        if (got == 0)
            return;
        writeAll(QByteArrayView(buffer.constData(), got));
        copied += got;
    }
}

FileStamp DurableWriter::syncAndClose()
{
    struct stat written;
    if (calls_.fdatasync(fd_.get()) != 0 || calls_.fstat(fd_.get(), &written) != 0)
        throw EWriteError();
    if (calls_.close(fd_.release()) != 0)
        throw EWriteError();
    return stampOf(written);
}

void DurableWriter::putInPlaceOf(const QByteArray &target)
{
    if (calls_.rename(newFile_.constData(), target.constData()) != 0)
        throw EFCreateError(path_);
    newFile_.clear();
}

void DurableWriter::syncFolderOf(const QByteArray &file)
{
    SystemCalls &calls = SystemCalls::current();
    const Descriptor folder(calls.open(folderOf(file).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    // a file system that cannot sync folders says EINVAL: it has nothing to sync
    if (!folder.isOpen() || (calls.fsync(folder.get()) != 0 && errno != EINVAL))
        throw EWriteError();
}
