#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstdint>

// How much a line weighs: as many units of bytesPerWeight as its text fills,
// at least one. Worked out by a multiplication instead of a division, which
// took a quarter of the time of indexing a file as it is read; exact for
// every length of 32 bits (Lemire, Kaser and Kurz, "Faster remainder by
// direct computation", 2019).
class LineWeight
{
public:
    explicit LineWeight(qsizetype bytesPerWeight)
        : bytesPerWeight_(bytesPerWeight)
        , reciprocal_(bytesPerWeight > 1 ? UINT64_MAX / quint64(bytesPerWeight) + 1 : 0)
    {
    }

    qsizetype bytesPerWeight() const { return bytesPerWeight_; }

    // of a line's length with its CR LF
    qint64 of(quint32 length) const
    {
        // an empty line weighs one too, and so does a length shorter than a
        // line break, which only the index of a text that is not yet a
        // pane's text may hold
        const quint64 filled = quint64(std::max<qint64>(qint64(length) - breakBytes, 1) - 1);
        const quint64 units = reciprocal_ == 0 ? filled : quint64((unsigned __int128)reciprocal_ * filled >> 64);
        return qint64(units) + 1;
    }

private:
    static constexpr qint64 breakBytes = 2;

    qsizetype bytesPerWeight_;
    // 2^64 / bytesPerWeight, rounded up; none for a unit of one byte
    quint64 reciprocal_;
};
