#pragma once

#include "text/rules/Chunks.h"

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// A stretch of a text as it was when taken, whatever is edited since: parts
// of buffers that it shares and never changes. A long stretch of the text
// as loaded costs a few bytes however long it is, until its bytes are asked
// for.
class TextSnapshot
{
public:
    // A stretch of at most this many bytes is taken as its own copy, so that
    // a word offered to other programs keeps no more than the word: sharing
    // would keep the whole loaded text for as long as it is offered, long
    // after another text is shown. A copy of 1 MiB takes well under a
    // millisecond; a longer stretch shares the loaded text.
    static constexpr qsizetype copiedUpTo = 1024 * 1024;

    // Puts [offset, offset + length) of buffer, shared and not copied, at the end.
    void append(const QByteArray &buffer, qsizetype offset, qsizetype length);

    qsizetype size() const { return size_; }
    // The parts in order, as they lie in memory.
    qsizetype partCount() const { return qsizetype(parts_.size()); }
    QByteArrayView part(qsizetype index) const;
    // Hands every part to chunks in order.
    void forEachChunk(const Chunks &chunks) const;
    // The bytes in one array: the buffer itself, shared, when the snapshot
    // is all of one buffer.
    QByteArray bytes() const;

private:
    struct Part
    {
        QByteArray buffer;
        qsizetype offset;
        qsizetype length;
    };

    std::vector<Part> parts_;
    qsizetype size_ = 0;
};
