#include "text/model/PaneFile.h"

#include "text/rules/FileErrors.h"
#include "text/rules/FileName.h"
#include "text/rules/PaneCapacity.h"
#include "text/rules/TextRules.h"
#include "text/model/TextModel.h"

#include <fcntl.h>

#include <new>
#include <optional>

namespace {

// The tail now at offset from of the file just written, so the former file's
// room on disk is freed; nothing when the file is not the one written.
std::optional<FileTail> tailOfWritten(const QString &path, const FileStamp &written, qint64 from)
{
    SystemCalls &calls = SystemCalls::current();
    Descriptor file(calls.open(filename::toDisk(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0));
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
    loadFailed_ = true;
    try {
        loadWhole(path);
    } catch (const std::bad_alloc &) {
        // the memory for the text is not to be had: the pane holds less
        throw EInvalidOperation();
    }
    loadFailed_ = false;
}

// A text ends at the file's end or at its first zero byte, most often in
// the first read; a longer one is read on as far as tells whether the model
// holds it: a text of more than twice its most characters in bytes has too
// many of them. The bytes are indexed as they are read, on another core
// where the file is large, the zero byte looked for and the line breaks
// checked on the way; only a text that is not a pane's text yet is gone
// through again, as the load rule makes it one.
void PaneFile::loadWhole(const QString &path)
{
    const qint64 most = 2 * model_.mostCharacters();
    LineIndex::Scan scan(model_.bytesPerWeight());
    std::optional<bool> zeroInFirstRead;
    ReadScan reading;
    reading.limit = [&](QByteArrayView readSoFar) {
        if (readSoFar.size() <= firstRead)
            return firstRead;
        if (!zeroInFirstRead)
            zeroInFirstRead = readSoFar.first(firstRead + 1).contains('\0');
        return *zeroInFirstRead ? firstRead : most;
    };
    reading.behind = [&scan](QByteArrayView readSoFar) { scan.scan(readSoFar); };
    FileContent file = readFile(path, most, reading);
    const qsizetype read = file.bytes.size();
    const bool paneText = scan.finish(file.bytes);
    const qsizetype zero = scan.zeroAt().value_or(-1);
    // the load rule keeps the characters: refused before it copies them
    if (read > model_.mostCharacters() && charactersOf(QByteArrayView(file.bytes).first(zero < 0 ? read : zero)) > model_.mostCharacters())
        throw EInvalidOperation();
    std::optional<LineIndex> lines;
    if (paneText)
        lines = std::move(scan).index();
    PaneTextOfFile text = paneText ? cutAtZero(std::move(file.bytes), zero) : toPaneText(std::move(file.bytes));
    // the rule keeps the bytes from the zero byte on as they were read
    const qint64 zeroAt = read - text.fromZero.size();
    Loaded loaded{path, file.stamp, 0, {}, std::nullopt, {}};
    if (file.rest)
        loaded.tail.emplace(std::move(*file.rest), zeroAt);
    else
        loaded.fromZero = std::move(text.fromZero);
    if (lines)
        model_.load(std::move(text.text), std::move(*lines));
    else
        model_.load(std::move(text.text));
    loaded.revision = model_.revision();
    loaded_ = std::move(loaded);
}

void PaneFile::save(const QString &path, const DurableWriter::Replaced &replaced)
{
    const auto paneText = [this](const Chunks &chunks) { model_.write(chunks); };
    if (!isShownFile(path)) {
        DurableWriter::replace(path, paneText, nullptr, replaced);
        return;
    }
    Loaded &loaded = *loaded_;
    qint64 written = 0;
    const auto content = [&](const Chunks &chunks) {
        written = 0;
        QByteArray lastByte;
        const auto counted = [&](QByteArrayView chunk) {
            if (!chunk.isEmpty())
                lastByte = chunk.last(1).toByteArray();
            written += chunk.size();
            chunks(chunk);
        };
        paneText(counted);
        // an appended line's line breaks depend only on the text's end
        QByteArray appended = lastByte;
        for (const QByteArray &excerpt : std::as_const(loaded.appendedOnDisk))
            appended = withLineAppended(appended, excerpt);
        counted(QByteArrayView(appended).sliced(lastByte.size()));
        counted(loaded.fromZero);
    };
    const FileTail *tail = loaded.tail ? &*loaded.tail : nullptr;
    DurableWriter::replace(path, content, tail, [&](const FileStamp &stamp) {
        loaded.stamp = stamp;
        loaded.revision = model_.revision();
        if (tail) {
            if (auto moved = tailOfWritten(path, stamp, written))
                loaded.tail = std::move(moved);
        }
        if (replaced)
            replaced(stamp);
    });
}

void PaneFile::noteAppendedOnDisk(const QString &path, const QByteArray &excerpt, const FileStamp &written)
{
    if (!isShownFile(path))
        return;
    loaded_->appendedOnDisk.append(excerpt);
    loaded_->stamp = written;
}

bool PaneFile::changedOnDisk(const QString &path) const
{
    return isShownFile(path) && !isStillAsStamped(path, loaded_->stamp);
}

bool PaneFile::isShownFile(const QString &path) const
{
    return loaded_ && (loaded_->path == path || sameFile(loaded_->path, path));
}

bool PaneFile::wouldUndoAnotherProgram(const QString &path) const
{
    return changedOnDisk(path) && model_.revision() == loaded_->revision;
}
