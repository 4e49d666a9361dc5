#pragma once

#include "text/disk/Descriptor.h"
#include "text/disk/TextFile.h"
#include "text/rules/Chunks.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

class FileTail;

// Writes a file so that it ends up holding either its whole new content,
// synced to the disk, or, after any failure, exactly what it held before.
// Our own rather than QSaveFile, which ignores a failed sync and puts the new
// file in place all the same.
class DurableWriter
{
public:
    using Replaced = std::function<void(const FileStamp &)>;
    // Hands the content to chunks in order, as it lies in memory.
    using Content = std::function<void(const Chunks &)>;

    // Replaces the file's content with bytes, followed by tail when there is
    // one, or creates the file. A link is followed and its target replaced.
    // The new content is written to a hidden file beside the target, given
    // the target's owner and permissions, synced and renamed over it; then
    // the folder is synced. A file without any write permission bit counts as
    // read-only, also for root, and is refused. Throws EFCreateError when the
    // new file cannot be made or put in the target's place, EWriteError when
    // its bytes cannot all be written and synced; the target then keeps its
    // former content and no new file is left. Once the new file has taken the
    // target's place, replaced gets its stamp: a failed sync of the folder
    // after that (EWriteError) leaves the new content in the file.
    static FileStamp replace(const QString &path, QByteArrayView bytes, const FileTail *tail = nullptr,
                             const Replaced &replaced = {});
    // The same with the content in chunks, written as they come: no copy of
    // the whole content is made.
    static FileStamp replace(const QString &path, const Content &content, const FileTail *tail = nullptr,
                             const Replaced &replaced = {});

    // Creates a new file holding bytes, synced, with its folder synced.
    // Returns false, writing nothing, when a file or a link of that name
    // already exists (also one that appeared a moment ago). Throws
    // EFCreateError or EWriteError; a failed write leaves no file behind.
    static bool create(const QString &path, QByteArrayView bytes);

private:
    explicit DurableWriter(const QString &path);
    ~DurableWriter();
    DurableWriter(const DurableWriter &) = delete;
    DurableWriter &operator=(const DurableWriter &) = delete;

    void createBeside(const QByteArray &target, bool targetExists);
    bool lockNewFile();
    void takeOwnerAndMode(const struct stat &target);
    void writeAll(QByteArrayView bytes);
    void copy(const FileTail &tail);
    FileStamp syncAndClose();
    void putInPlaceOf(const QByteArray &target);
    static void syncFolderOf(const QByteArray &file);

    SystemCalls &calls_;
    // the path as given, for the messages
    const QString path_;
    // the file being written, removed again unless the write succeeds
    QByteArray newFile_;
    Descriptor fd_;
    // a second descriptor of the new file, holding its lock to the end
    int lock_ = -1;
};
