/*
 * Forwards each call to the system's own, so callers find its return value and errno as usual, and
 * keeps one pointer for the whole process that decides which object current() hands out.
 */
#include "text/disk/SystemCalls.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

SystemCalls realCalls;
SystemCalls *callsInUse = &realCalls;

} // namespace

// mode counts when the call creates a file; callers that merely open one pass 0.
int SystemCalls::open(const char *path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int SystemCalls::fstat(int fd, struct stat *status) { return ::fstat(fd, status); }
ssize_t SystemCalls::read(int fd, void *buffer, size_t size) { return ::read(fd, buffer, size); }
ssize_t SystemCalls::pread(int fd, void *buffer, size_t size, off_t offset) { return ::pread(fd, buffer, size, offset); }
ssize_t SystemCalls::write(int fd, const void *buffer, size_t size) { return ::write(fd, buffer, size); }
int SystemCalls::fchown(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); }
int SystemCalls::fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int SystemCalls::fdatasync(int fd) { return ::fdatasync(fd); }
int SystemCalls::fsync(int fd) { return ::fsync(fd); }
int SystemCalls::close(int fd) { return ::close(fd); }
int SystemCalls::rename(const char *from, const char *to) { return std::rename(from, to); }
int SystemCalls::unlink(const char *path) { return ::unlink(path); }

SystemCalls &SystemCalls::current()
{
    return *callsInUse;
}

// The object stays the caller's and must outlive its use. Swap between file operations: a
// DurableWriter keeps the reference it started with, while Descriptor asks current() at each
// close.
void SystemCalls::putInPlace(SystemCalls *calls)
{
    callsInUse = calls ? calls : &realCalls;
}
