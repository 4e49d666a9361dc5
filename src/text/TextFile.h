#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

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
    // or within a second where it keeps whole seconds
    size_t contentHash = 0;

    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

// Whether the file at path is still in the state the stamp was taken of.
// Reads the file only when nothing else tells it apart.
bool isStillAsStamped(const QString &path, const FileStamp &stamp);

// Whether a file, not a folder, is found at path (a link to a file counts).
bool isExistingFile(const QString &path);

// Whether the two paths lead to the same existing file.
bool sameFile(const QString &a, const QString &b);

struct FileContent
{
    QByteArray bytes;
    FileStamp stamp;
};

// Reads a whole file in one piece. Throws EFOpenError when it cannot be
// opened, EInvalidOperation when it holds more than limit bytes.
FileContent readWholeFile(const QString &path, qint64 limit);

// Replaces the file's content with bytes, or creates it. The new content is
// written beside the file and takes its place only once all of it is there,
// so a failed write leaves the former content. A file without any write
// permission bit counts as read-only, also for root, and is refused.
// Throws EFCreateError or EWriteError; returns the new file's stamp.
FileStamp writeWholeFile(const QString &path, QByteArrayView bytes);

// Creates a new file holding bytes; returns false, writing nothing, when a
// file or a link of that name already exists (also one that appeared a
// moment ago). Throws EFCreateError or EWriteError; a failed write leaves no
// file behind.
bool createNewFile(const QString &path, QByteArrayView bytes);
