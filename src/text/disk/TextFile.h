#pragma once

#include "text/disk/Descriptor.h"

#include <QByteArray>
#include <QString>

#include <QByteArrayView>

#include <functional>
#include <optional>
#include <sys/stat.h>

// Identifies one state of a file on disk: another program's write, a
// replacement or a removal gives another stamp.
struct FileStamp
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    // another program's write in place that keeps the size can leave the
    // fields above as they were: within one tick of the file system's clock,
    // or within a second where it keeps whole seconds. Only a file read or
    // written whole from memory has one.
    std::optional<size_t> contentHash;

    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

// The stamp of the file the status was taken of, without a content hash.
FileStamp stampOf(const struct stat &status);

// Whether the file at path is still in the state the stamp was taken of.
// Reads the file only when nothing else tells it apart.
bool isStillAsStamped(const QString &path, const FileStamp &stamp);

// Whether a file, not a folder, is found at path (a link to a file counts).
bool isExistingFile(const QString &path);

// Whether anything but a folder has that name: a file, or a link wherever
// it leads, also nowhere.
bool isTakenName(const QString &path);

// Whether the two paths lead to the same existing file.
bool sameFile(const QString &a, const QString &b);

struct FileContent
{
    // Every byte of the file, or its first limit + 1 bytes when it has more.
    QByteArray bytes;
    FileStamp stamp;
    // The file, still open, when bytes are not all of it.
    std::optional<Descriptor> rest;
};

// What a reader learns of the bytes while they are read. Each is handed
// every byte read so far after each piece, while the piece is fresh in the
// cache, and takes those it has not seen.
struct ReadScan
{
    // On the reading thread: how many bytes the read is to hold at most from
    // then on, up to its limit.
    std::function<qint64(QByteArrayView readSoFar)> limit;
    // A pass whose answer the read does not wait for: on another core while
    // the read goes on, where the file is large. It has seen every byte read
    // when readFile returns.
    std::function<void(QByteArrayView readSoFar)> behind;
};

// Reads a file into one buffer, in pieces, but never more than limit + 1
// bytes of it, or than the scan's limit + 1. Each byte is read once: the
// content hash and the scan see each piece as it comes. Throws EFOpenError
// when it cannot be opened or read to its end, and what the scan's pass
// behind throws.
FileContent readFile(const QString &path, qint64 limit, const ReadScan &scan = {});
