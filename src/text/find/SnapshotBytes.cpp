/*
 * Maps positions in the whole text to its parts through a table of part starts, so that a read may
 * cross from part to part.
 */
#include "text/find/SnapshotBytes.h"

#include <algorithm>
#include <cstring>

SnapshotBytes::SnapshotBytes(TextSnapshot text)
    : text_(std::move(text))
{
    starts_.reserve(size_t(text_.partCount()) + 1);
    qsizetype start = 0;
    for (qsizetype part = 0; part < text_.partCount(); ++part) {
        starts_.push_back(start);
        start += text_.part(part).size();
    }
    starts_.push_back(start);
}

qsizetype SnapshotBytes::partOf(qsizetype position) const
{
    // The last entry, the text's end, is left out of the halving. With parts of 5 and 3 bytes the
    // starts are 0, 5, 8: position 5 gives index 2, less one is part 1. Of parts that share a
    // start, the empty ones are passed over.
    return qsizetype(std::upper_bound(starts_.begin(), starts_.end() - 1, position) - starts_.begin()) - 1;
}

uchar SnapshotBytes::at(qsizetype position) const
{
    const qsizetype part = partOf(position);
    return uchar(text_.part(part)[position - partStart(part)]);
}

void SnapshotBytes::copy(qsizetype from, qsizetype to, char *out) const
{
    // An empty range asks for no part, since from may then be the text's end, which lies in none.
    for (qsizetype part = from < to ? partOf(from) : text_.partCount(); from < to; ++part) {
        const QByteArrayView bytes = text_.part(part);
        const qsizetype offset = from - partStart(part);
        const qsizetype take = std::min(bytes.size() - offset, to - from);
        std::memcpy(out, bytes.data() + offset, size_t(take));
        out += take;
        from += take;
    }
}

qsizetype SnapshotBytes::countOf(char byte, qsizetype from, qsizetype to) const
{
    qsizetype count = 0;
    for (qsizetype part = from < to ? partOf(from) : text_.partCount(); from < to; ++part) {
        const QByteArrayView bytes = text_.part(part);
        const qsizetype offset = from - partStart(part);
        const qsizetype take = std::min(bytes.size() - offset, to - from);
        count += std::count(bytes.data() + offset, bytes.data() + offset + take, byte);
        from += take;
    }
    return count;
}
