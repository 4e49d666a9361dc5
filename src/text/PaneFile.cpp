#include "text/PaneFile.h"

#include "text/FileErrors.h"
#include "text/Pane.h"
#include "text/TextRules.h"

#include <QFile>

#include <fcntl.h>

namespace {

// The tail now at offset from of the file just written, so the former file's
// room on disk is freed; nothing when the file is not the one written.
std::optional<FileTail> tailOfWritten(const QString &path, const FileStamp &written, qint64 from)
{
    SystemCalls &calls = SystemCalls::current();
    Descriptor file(calls.open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0));
    struct stat st;
    if (!file.isOpen() || calls.fstat(file.get(), &st) != 0 || quint64(st.st_dev) != written.device
        || quint64(st.st_ino) != written.inode)
        return std::nullopt;
    return FileTail(std::move(file), from);
}

} // namespace

void PaneFile::load(const QString &path)
{
    loaded_.reset();
    FileContent file = readFile(path, Pane::capacity);
    const qsizetype zero = file.bytes.indexOf('\0');
    const qint64 zeroAt = zero < 0 ? file.bytes.size() : zero;
    // the load rule only adds bytes, so a text that is too long before it
    // stays too long: refused before the rule copies it
    if (zeroAt > Pane::capacity)
        throw EInvalidOperation();
    PaneTextOfFile text = toPaneText(file.bytes);
    file.bytes.clear();
    if (text.text.size() > Pane::capacity)
        throw EInvalidOperation();
    Loaded loaded{path, file.stamp, {}, std::nullopt, {}};
    if (file.rest)
        loaded.tail.emplace(std::move(*file.rest), zeroAt);
    else
        loaded.fromZero = std::move(text.fromZero);
    pane_.loadText(text.text);
    loaded_ = std::move(loaded);
}

void PaneFile::save(const QString &path, const DurableWriter::Replaced &replaced)
{
    if (!loaded_ || !sameFile(loaded_->path, path)) {
        DurableWriter::replace(path, pane_.wholeText(), nullptr, replaced);
        return;
    }
    Loaded &loaded = *loaded_;
    QByteArray bytes = pane_.wholeText();
    for (const QByteArray &excerpt : std::as_const(loaded.appendedOnDisk))
        bytes = withLineAppended(bytes, excerpt);
    bytes += loaded.fromZero;
    const FileTail *tail = loaded.tail ? &*loaded.tail : nullptr;
    DurableWriter::replace(path, bytes, tail, [&](const FileStamp &written) {
        loaded.stamp = written;
        if (tail) {
            if (auto moved = tailOfWritten(path, written, bytes.size()))
                loaded.tail = std::move(moved);
        }
        if (replaced)
            replaced(written);
    });
}

void PaneFile::noteAppendedOnDisk(const QString &path, const QByteArray &excerpt, const FileStamp &written)
{
    if (!loaded_ || !sameFile(loaded_->path, path))
        return;
    loaded_->appendedOnDisk.append(excerpt);
    loaded_->stamp = written;
}

bool PaneFile::changedOnDisk(const QString &path) const
{
    if (!loaded_ || loaded_->path != path)
        return false;
    return !isStillAsStamped(path, loaded_->stamp);
}
