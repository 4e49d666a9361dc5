/*
 * Carries text between a pane and files, using the storage operations of the subclasses. Loading
 * remembers the file's path, its stamp and the bytes the pane does not show; saving to that same
 * file puts those bytes back, while another path gets just the visible text.
 */
#include "text/Pane.h"

#include "text/FileErrors.h"
#include "text/TextRules.h"

void Pane::empty()
{
    replaceWholeText({});
    select({0, 0});
    lowerModified();
    loadedFile_.reset();
}

void Pane::loadFrom(const QString &path)
{
    FileContent file = readWholeFile(path, capacity);
    PaneTextOfFile text = toPaneText(file.bytes);
    file.bytes.clear();
    // Checked again because the conversion can lengthen the text; throwing before the replacement
    // leaves the pane as it was.
    if (text.text.size() > capacity)
        throw EInvalidOperation();
    replaceWholeText(text.text);
    select({0, 0});
    lowerModified();
    loadedFile_ = LoadedFile{path, file.stamp, std::move(text.fromZero), {}};
}

FileStamp Pane::saveTo(const QString &path)
{
    if (!loadedFile_ || !sameFile(loadedFile_->path, path))
        return writeWholeFile(path, wholeText());
    QByteArray bytes = wholeText();
    for (const QByteArray &excerpt : std::as_const(loadedFile_->appendedOnDisk))
        bytes = withLineAppended(bytes, excerpt);
    bytes += loadedFile_->fromZero;
    // The new stamp keeps loadedFileChangedOnDisk from reporting the pane's own write.
    loadedFile_->stamp = writeWholeFile(path, bytes);
    return loadedFile_->stamp;
}

bool Pane::saveToNewFile(const QString &path)
{
    return createNewFile(path, wholeText());
}

void Pane::paste(QByteArrayView text)
{
    const Selection selected = selection();
    QByteArray whole = wholeText();
    whole.replace(selected.start, selected.end - selected.start, text);
    replaceWholeText(whole);
    // Pasting 4 bytes over the selection 3 to 5 leaves the caret at 7.
    const qsizetype caret = selected.start + text.size();
    select({caret, caret});
}

void Pane::append(QByteArrayView line)
{
    const QByteArray text = withLineAppended(wholeText(), line);
    replaceWholeText(text);
    select({text.size(), text.size()});
}

void Pane::noteAppendedOnDisk(const QString &path, const QByteArray &excerpt, const FileStamp &written)
{
    if (!loadedFile_ || !sameFile(loadedFile_->path, path))
        return;
    // Remembered apart from the text because the pane does not show the excerpt, and a save would
    // otherwise drop it.
    loadedFile_->appendedOnDisk.append(excerpt);
    loadedFile_->stamp = written;
}

bool Pane::loadedFileChangedOnDisk(const QString &path) const
{
    if (!loadedFile_ || loadedFile_->path != path)
        return false;
    return !isStillAsStamped(path, loadedFile_->stamp);
}
