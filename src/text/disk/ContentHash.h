#pragma once

#include <QByteArray>
#include <QByteArrayView>

// A hash of a file's bytes that comes out the same however they are cut
// into chunks, so that bytes written piece by piece and the same bytes read
// whole agree: they are hashed in blocks of one size.
class ContentHash
{
public:
    void add(QByteArrayView bytes);
    size_t result() const;

    static size_t of(QByteArrayView bytes);

    // Chunks of this size, each at a multiple of it, cost no copy.
    static constexpr qsizetype blockSize = 1 << 20;

private:

    // the start of a block that later chunks fill
    QByteArray partial_;
    size_t hash_ = 0;
    // Qt's hash of bytes leaves their length out: some texts one byte apart agree
    qint64 size_ = 0;
};
