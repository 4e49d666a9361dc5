#pragma once

#include <sys/stat.h>
#include <sys/types.h>

// The system calls through which text files are read and written. Each does
// what the call of its name does; tests put a subclass in place to make one
// of them fail, or the program die, at a chosen moment.
class SystemCalls
{
public:
    virtual ~SystemCalls() = default;

    virtual int open(const char *path, int flags, mode_t mode);
    virtual int fstat(int fd, struct stat *status);
    virtual ssize_t read(int fd, void *buffer, size_t size);
    virtual ssize_t pread(int fd, void *buffer, size_t size, off_t offset);
    virtual ssize_t write(int fd, const void *buffer, size_t size);
    virtual int fchown(int fd, uid_t owner, gid_t group);
    virtual int fchmod(int fd, mode_t mode);
    virtual int fdatasync(int fd);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char *from, const char *to);
    virtual int unlink(const char *path);

    // The calls in use: the real ones unless a test has put others in place.
    static SystemCalls &current();

    // Puts calls in place of the real ones; nullptr puts the real ones back.
    static void putInPlace(SystemCalls *calls);
};
