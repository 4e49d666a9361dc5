#pragma once

#include "text/TextFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// Positions in a pane's text, counted in bytes of the whole text (a line
// break is two bytes). start == end is the caret.
struct Selection
{
    qsizetype start = 0;
    qsizetype end = 0;

    friend bool operator==(const Selection &, const Selection &) = default;
};

// A multi-line text area holding Windows-1250 bytes with CR LF line breaks
// and no zero byte, a selection and a modified flag that only the user's
// edits raise. Subclasses supply the storage; the rules by which text moves
// between panes and files live here, once for every kind of pane.
class Pane
{
public:
    // The most text a pane holds: the viewer still scrolls and edits smoothly
    // at this size, and larger files are refused before they are read.
    static constexpr qint64 capacity = 32 * 1024 * 1024;

    virtual ~Pane() = default;

    virtual QByteArray wholeText() const = 0;
    virtual bool isEmpty() const = 0;
    virtual QByteArray selectedText() const = 0;
    virtual Selection selection() const = 0;
    virtual bool modified() const = 0;
    virtual void repaint() = 0;

    // Empties the pane and lowers its modified flag.
    void empty();

    // Replaces the whole text with the file's text. Throws EFOpenError or
    // EInvalidOperation and leaves the pane as it was.
    void loadFrom(const QString &path);

    // Writes the whole text to the file. Saved to the file it was loaded
    // from, the pane also writes back what it holds for that file but does
    // not show: the bytes after a zero byte and excerpts appended on disk.
    // Throws EFCreateError or EWriteError; the pane never changes. Returns
    // the stamp of the file as written.
    FileStamp saveTo(const QString &path);

    // Writes the whole text to a file that must not exist yet; returns false,
    // writing nothing, when it does.
    bool saveToNewFile(const QString &path);

    // Puts text in place of the selection and leaves the caret after it.
    void paste(QByteArrayView text);

    // Adds the line as the new last line and leaves the caret after it.
    void append(QByteArrayView line);

    // Nothing selected, the caret before the first character.
    void caretToStart() { select({0, 0}); }

    // The excerpt was appended on disk to path, which the append left as
    // written: when that is the file this pane shows, later saves to it keep
    // the excerpt.
    void noteAppendedOnDisk(const QString &path, const QByteArray &excerpt, const FileStamp &written);

    // Whether the file this pane was loaded from is no longer as this
    // program last read or wrote it.
    bool loadedFileChangedOnDisk(const QString &path) const;

protected:
    // Replaces the whole text as the program does it: the modified flag and
    // the caret are the caller's to set.
    virtual void replaceWholeText(const QByteArray &text) = 0;
    virtual void select(Selection selection) = 0;
    virtual void lowerModified() = 0;

private:
    // What the pane knows of the file whose text it holds.
    struct LoadedFile
    {
        QString path;
        FileStamp stamp;
        QByteArray fromZero;
        QList<QByteArray> appendedOnDisk;
    };

    std::optional<LoadedFile> loadedFile_;
};
