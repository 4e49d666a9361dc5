#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <functional>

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
// edits raise. Subclasses supply the storage; what the program does to a
// pane's text lives here, once for every kind of pane.
class Pane
{
public:
    using Chunks = std::function<void(QByteArrayView)>;

    virtual ~Pane() = default;

    virtual QByteArray wholeText() const = 0;
    // Hands the whole text to chunks in order, without a copy of it where
    // the pane keeps it in pieces.
    virtual void writeText(const Chunks &chunks) const { chunks(wholeText()); }
    virtual bool isEmpty() const = 0;
    virtual QByteArray selectedText() const = 0;
    virtual Selection selection() const = 0;
    virtual bool modified() const = 0;
    virtual void repaint() = 0;

    // Ends what an input method is composing in the pane, so that it enters
    // this text before the text is saved or replaced.
    virtual void finishComposition() {}

    // Empties the pane and lowers its modified flag.
    void empty() { loadText({}); }

    // Replaces the whole text as a load does: nothing selected, the caret
    // before the first character, the modified flag lowered.
    void loadText(const QByteArray &text);

    // Puts text in place of the selection and leaves the caret after it.
    void paste(QByteArrayView text);

    // Adds the line as the new last line and leaves the caret after it.
    void append(QByteArrayView line);

    // Adds the lines one after another as append does, with the pane's text
    // replaced once for all of them.
    void appendAll(const QList<QByteArray> &lines);

    // Nothing selected, the caret before the first character.
    void caretToStart() { select({0, 0}); }

protected:
    // Replaces the whole text as the program does it: the modified flag and
    // the caret are the caller's to set.
    virtual void replaceWholeText(const QByteArray &text) = 0;
    virtual void select(Selection selection) = 0;
    virtual void lowerModified() = 0;
};
