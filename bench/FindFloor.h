#pragma once

#include "text/find/FindQuery.h"

#include <QByteArrayView>

#include <array>

// The floor of every find figure: a case- and mark-free scan of the same
// bytes by a plain loop over the fold table into a buffer, a megabyte at a
// time, and memmem() of the folded query in it, on one thread.
class FindFloor
{
public:
    explicit FindFloor(const FindQuery &query);

    // Where the first match starts, or -1.
    qsizetype first(QByteArrayView text);
    // The matches, each after the one before ends.
    qsizetype count(QByteArrayView text);

private:
    // Hands each match to onMatch until it returns false.
    template <typename OnMatch>
    void scan(QByteArrayView text, OnMatch onMatch);

    QByteArray needle_;
    const std::array<uchar, 256> &fold_;
};
