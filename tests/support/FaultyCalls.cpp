/*
 * Runs each file call through take, which logs the step and asks beforeStep for an errno; the call
 * goes on to SystemCalls when that is 0. open records each new descriptor's path and kind, which
 * later calls use to name their step and file. close drops these records, since the system may
 * give the same number to the next file opened.
 */
#include "support/FaultyCalls.h"

#include <cerrno>
#include <fcntl.h>

bool FaultyCalls::take(const QString &step, int fd)
{
    const auto path = paths_.find(fd);
    return take(step, path == paths_.end() ? QByteArray() : path->second);
}

bool FaultyCalls::take(const QString &step, const QByteArray &path)
{
    steps.append(step);
    stepPath = path;
    const int error = beforeStep ? beforeStep(step) : 0;
    if (error == 0)
        return true;
    failed.append(step);
    errno = error;
    return false;
}

int FaultyCalls::open(const char *path, int flags, mode_t mode)
{
    // O_CREAT is tested first, so a call with both flags counts as a create.
    const QString step = flags & O_CREAT ? "create" : flags & O_DIRECTORY ? "open folder" : "open";
    if (!take(step, QByteArray(path)))
        return -1;
    const int fd = SystemCalls::open(path, flags, mode);
    if (fd >= 0)
        paths_[fd] = path;
    if (fd >= 0 && step == "create") {
        created_.insert(fd);
        createdPaths.append(path);
    }
    if (fd >= 0 && step == "open folder")
        folders_.insert(fd);
    return fd;
}

int FaultyCalls::fstat(int fd, struct stat *status)
{
    if (!take("fstat", fd))
        return -1;
    const int result = SystemCalls::fstat(fd, status);
    // Created files keep their true size; the made-up one goes to descriptors opened without
    // O_CREAT.
    if (result == 0 && reportedSize && !created_.count(fd))
        status->st_size = *reportedSize;
    return result;
}

ssize_t FaultyCalls::read(int fd, void *buffer, size_t size)
{
    if (!take("read", fd))
        return -1;
    // A cap below size makes a short read: size 100 with readsAtMost 7 asks for 7 bytes.
    const ssize_t got = SystemCalls::read(fd, buffer, std::min(size, readsAtMost));
    // A failed read returns -1, which must not lower the total.
    bytesRead += std::max<ssize_t>(got, 0);
    return got;
}

ssize_t FaultyCalls::pread(int fd, void *buffer, size_t size, off_t offset)
{
    if (!take("pread", fd))
        return -1;
    const ssize_t got = SystemCalls::pread(fd, buffer, std::min(size, readsAtMost), offset);
    bytesRead += std::max<ssize_t>(got, 0);
    return got;
}

ssize_t FaultyCalls::write(int fd, const void *buffer, size_t size)
{
    return take("write", fd) ? SystemCalls::write(fd, buffer, std::min(size, writesAtMost)) : -1;
}

int FaultyCalls::fchown(int fd, uid_t owner, gid_t group)
{
    return take("fchown", fd) ? SystemCalls::fchown(fd, owner, group) : -1;
}

int FaultyCalls::fchmod(int fd, mode_t mode)
{
    return take("fchmod", fd) ? SystemCalls::fchmod(fd, mode) : -1;
}

int FaultyCalls::fdatasync(int fd)
{
    return take("fdatasync", fd) ? SystemCalls::fdatasync(fd) : -1;
}

int FaultyCalls::fsync(int fd)
{
    return take(folders_.count(fd) ? "fsync folder" : "fsync", fd) ? SystemCalls::fsync(fd) : -1;
}

int FaultyCalls::close(int fd)
{
    const QString step = created_.count(fd) ? "close new" : folders_.count(fd) ? "close folder" : "close";
    // The step must be taken before the records go, as take looks up the path by descriptor.
    const bool taken = take(step, fd);
    created_.erase(fd);
    folders_.erase(fd);
    paths_.erase(fd);
    // The real close may overwrite the errno that take set, so it is kept and put back.
    const int error = errno;
    // a failed close has closed the descriptor all the same
    const int result = SystemCalls::close(fd);
    if (taken)
        return result;
    errno = error;
    return -1;
}

int FaultyCalls::rename(const char *from, const char *to)
{
    return take("rename", QByteArray(from)) ? SystemCalls::rename(from, to) : -1;
}

int FaultyCalls::unlink(const char *path)
{
    return take("unlink", QByteArray(path)) ? SystemCalls::unlink(path) : -1;
}
