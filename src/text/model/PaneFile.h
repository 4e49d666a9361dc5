#pragma once

#include "text/disk/DurableWriter.h"
#include "text/disk/FileTail.h"
#include "text/disk/TextFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class TextModel;

// Moves a pane's text between its model and files by the load and save
// rules. For the file the model was loaded from it keeps what the pane does
// not show, so that writing the text back there loses none of it: the bytes from the
// first zero byte on and the excerpts appended to that file on disk since;
// and it keeps the file's stamp, and the text's revision, as of when this
// program last read or wrote it.
class PaneFile
{
public:
    // Of a file this much and one byte is read first: a text that ends
    // there, at a zero byte, costs no more memory.
    static constexpr qint64 firstRead = 64 * 1024 * 1024;

    explicit PaneFile(TextModel &model) : model_(model) {}

    // The model's whole text becomes the file's text up to its first zero
    // byte, as the model loads it. Throws EFOpenError, or EInvalidOperation
    // when that text has more characters than the model holds or its memory
    // is not to be had; the model then stays as it was.
    void load(const QString &path);

    // Writes the model's whole text to the file, piece by piece, and to the
    // file it was loaded from what it keeps for it too. Throws EFCreateError
    // or EWriteError, as DurableWriter::replace, which also says when
    // replaced is called; the model never changes.
    void save(const QString &path, const DurableWriter::Replaced &replaced = {});

    // The excerpt was appended on disk to path, which the append left as
    // written: when that is the pane's file, later saves to it keep the
    // excerpt.
    void noteAppendedOnDisk(const QString &path, const QByteArray &excerpt, const FileStamp &written);

    // Whether the pane's file is no longer as this program last read or
    // wrote it.
    bool changedOnDisk(const QString &path) const;

    // Whether writing the model's text to path would only take back what
    // another program did to the pane's file since this program last read
    // or wrote it: the file has changed since, and the text has not.
    bool wouldUndoAnotherProgram(const QString &path) const;

    // Whether the last load failed, so the pane shows no file: what the
    // user types there since belongs to none, and writing it back to the
    // file that could not be shown would replace that file.
    bool belongsToNoFile() const { return loadFailed_; }

    // The file the pane was last loaded from, or empty.
    QString shownFile() const { return loaded_ ? loaded_->path : QString(); }

private:
    void loadWhole(const QString &path);
    // Whether path names the file the pane was loaded from: by the name it
    // was loaded by, also once that file is gone, or by another name that
    // leads to the same file now.
    bool isShownFile(const QString &path) const;

    struct Loaded
    {
        QString path;
        FileStamp stamp;
        // the model's revision when its text was last read from the file or written to it
        quint64 revision = 0;
        // the bytes from the zero byte on: in memory when the file was read
        // whole, else left in the file
        QByteArray fromZero;
        std::optional<FileTail> tail;
        QList<QByteArray> appendedOnDisk;
    };

    TextModel &model_;
    std::optional<Loaded> loaded_;
    bool loadFailed_ = false;
};
