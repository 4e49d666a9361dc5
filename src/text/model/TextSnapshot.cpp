/*
 * Collects stretches of shared buffers in order and hands them out as views, copying bytes only
 * when one array is asked for.
 */
#include "text/model/TextSnapshot.h"

void TextSnapshot::append(const QByteArray &buffer, qsizetype offset, qsizetype length)
{
    if (length <= 0)
        return;
    parts_.push_back({buffer, offset, length});
    size_ += length;
}

QByteArrayView TextSnapshot::part(qsizetype index) const
{
    // The index is not checked: it must lie in [0, partCount()).
    const Part &part = parts_[size_t(index)];
    return QByteArrayView(part.buffer.constData() + part.offset, part.length);
}

void TextSnapshot::forEachChunk(const Chunks &chunks) const
{
    for (const Part &part : parts_)
        chunks(QByteArrayView(part.buffer.constData() + part.offset, part.length));
}

QByteArray TextSnapshot::bytes() const
{
    // Bytes 2 to 5 of a 10-byte buffer fail this test and are copied, since the buffer holds more.
    if (parts_.size() == 1 && parts_.front().offset == 0 && parts_.front().length == parts_.front().buffer.size())
        return parts_.front().buffer;
    QByteArray result;
    result.reserve(size_);
    forEachChunk([&result](QByteArrayView chunk) { result.append(chunk); });
    return result;
}
