#pragma once

#include "text/disk/SystemCalls.h"

#include <QString>
#include <QStringList>

#include <QByteArrayList>

#include <functional>
#include <optional>
#include <map>
#include <set>

// System calls that log each step the program takes on files and can make
// any of them fail: in place of the real ones while they live. The steps are
// "open", "create" (an open that may make a new file), "open folder",
// "fstat", "read", "pread", "write", "fchown", "fchmod", "fdatasync",
// "fsync folder", "close", "close new" (of a created file), "close folder",
// "rename" and "unlink".
class FaultyCalls : public SystemCalls
{
public:
    FaultyCalls() { SystemCalls::putInPlace(this); }
    ~FaultyCalls() override { SystemCalls::putInPlace(nullptr); }
    FaultyCalls(const FaultyCalls &) = delete;
    FaultyCalls &operator=(const FaultyCalls &) = delete;

    // Called before each step is taken; the step fails with the errno it
    // returns, or is taken when it returns 0.
    std::function<int(const QString &step)> beforeStep;
    // The path of the file the step is on, while beforeStep runs.
    QByteArray stepPath;
    // Each read and write moves at most this many bytes, as they may.
    size_t readsAtMost = size_t(-1);
    size_t writesAtMost = size_t(-1);
    // fstat of a file opened for reading reports this size instead.
    std::optional<off_t> reportedSize;

    QStringList steps;
    // What read and pread gave, in all.
    qint64 bytesRead = 0;
    // The paths of the files opened by "create".
    QByteArrayList createdPaths;
    // The steps beforeStep made fail.
    QStringList failed;

    int open(const char *path, int flags, mode_t mode) override;
    int fstat(int fd, struct stat *status) override;
    ssize_t read(int fd, void *buffer, size_t size) override;
    ssize_t pread(int fd, void *buffer, size_t size, off_t offset) override;
    ssize_t write(int fd, const void *buffer, size_t size) override;
    int fchown(int fd, uid_t owner, gid_t group) override;
    int fchmod(int fd, mode_t mode) override;
    int fdatasync(int fd) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const char *from, const char *to) override;
    int unlink(const char *path) override;

private:
    // Logs the step: false, with errno set, when it is to fail.
    bool take(const QString &step, int fd);
    bool take(const QString &step, const QByteArray &path);

    std::set<int> created_;
    std::set<int> folders_;
    std::map<int, QByteArray> paths_;
};
