/*
 * Chains qHash over blocks of 1 MiB, each block's hash seeding the next, and holds back an
 * unfinished block until later bytes fill it or result() mixes it in.
 */
#include "text/disk/ContentHash.h"

#include <QHash>

#include <algorithm>

void ContentHash::add(QByteArrayView bytes)
{
    size_ += bytes.size();
    if (!partial_.isEmpty()) {
        const qsizetype taken = std::min(blockSize - partial_.size(), bytes.size());
        partial_.append(bytes.first(taken));
        bytes = bytes.sliced(taken);
        if (partial_.size() < blockSize)
            return;
        hash_ = qHash(QByteArrayView(partial_), hash_);
        partial_.clear();
    }
    for (; bytes.size() >= blockSize; bytes = bytes.sliced(blockSize))
        hash_ = qHash(bytes.first(blockSize), hash_);
    // Less than a block is left here: after chunks of 700,000 and 400,000 bytes, 51,424 wait.
    partial_.append(bytes);
}

size_t ContentHash::result() const
{
    return qHash(size_, partial_.isEmpty() ? hash_ : qHash(QByteArrayView(partial_), hash_));
}

size_t ContentHash::of(QByteArrayView bytes)
{
    ContentHash hash;
    hash.add(bytes);
    return hash.result();
}
