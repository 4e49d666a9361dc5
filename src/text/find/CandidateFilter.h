#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <array>
#include <vector>

// Where a match may start, told from two bytes of the query, 32 positions at
// a time: the two rarest in text, each tried against every byte that folds
// to it. Most of a text is passed over without a look at each byte, and the
// few positions left are compared whole. Our own rather than memmem() or
// QByteArrayMatcher, which compare bytes as they are: folding a copy of the
// text for them first costs several times the whole search.
class CandidateFilter
{
public:
    // The widest step the processor has, or a byte at a step as on any other.
    enum class Steps { Widest, ByteByByte };

    CandidateFilter() = default;
    // needle is folded by fold already.
    CandidateFilter(QByteArrayView needle, const std::array<uchar, 256> &fold, Steps steps = Steps::Widest);

    // The first position in [from, last] whose two bytes may be the
    // query's, or last + 1. The needle's length from last on must be readable.
    const uchar *next(const uchar *from, const uchar *last) const;

private:
    // The bytes that fold to one byte of the needle, as a few patterns:
    // a byte matches a pattern when it equals value in the bits of keep.
    struct Pattern
    {
        uchar keep;
        uchar value;
    };
    struct Place
    {
        qsizetype offset = 0;
        std::vector<Pattern> patterns;
        std::array<bool, 256> holds{};
    };
    static Place placeOf(qsizetype offset, uchar folded, const std::array<uchar, 256> &fold);

    const uchar *nextOneByOne(const uchar *from, const uchar *last) const;
#if defined(__x86_64__)
    __attribute__((target("avx2"))) const uchar *nextWithAvx2(const uchar *from, const uchar *last) const;
#endif

    Place first_;
    Place second_;
    bool wide_ = false;
};
