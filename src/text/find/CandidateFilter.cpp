#include "text/find/CandidateFilter.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <bit>

namespace {

// About how often each byte stands in a Polish text, per thousand: what the
// two rarest bytes of a query are picked by. Upper case is taken as a
// twentieth of lower case, and any other byte as rare.
double frequencyOf(uchar byte)
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> frequency;
        frequency.fill(0.1);
        const struct { char letter; double perThousand; } letters[] = {
            {'a', 89}, {'i', 82}, {'o', 78}, {'e', 77}, {'z', 56}, {'n', 55}, {'r', 47}, {'w', 46}, {'s', 43},
            {'c', 40}, {'t', 40}, {'y', 38}, {'k', 35}, {'d', 33}, {'p', 31}, {'m', 28}, {'u', 25}, {'j', 23},
            {'l', 21}, {'b', 15}, {'g', 14}, {'h', 11}, {'f', 3}, {'q', 0.1}, {'v', 0.4}, {'x', 0.2},
        };
        for (const auto &letter : letters) {
            frequency[uchar(letter.letter)] = letter.perThousand;
            frequency[uchar(letter.letter - 'a' + 'A')] = letter.perThousand / 20;
        }
        // the Polish letters with marks in Windows-1250, lower case then upper case
        for (const uchar marked : {0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0x9F, 0xBF})
            frequency[marked] = 8;
        for (const uchar marked : {0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF})
            frequency[marked] = 0.4;
        frequency[uchar(' ')] = 150;
        frequency[uchar('\r')] = frequency[uchar('\n')] = 20;
        frequency[uchar('.')] = frequency[uchar(',')] = 10;
        return frequency;
    }();
    return table[byte];
}

// Whether every byte that equals value in the bits of keep is in bytes.
bool holdsAll(const std::array<bool, 256> &bytes, uchar keep, uchar value)
{
    const uchar free = uchar(~keep);
    // every subset of the free bits, counted down to zero
    for (uchar bits = free;; bits = uchar((bits - 1) & free)) {
        if (!bytes[(value & keep) | bits])
            return false;
        if (bits == 0)
            return true;
    }
}

} // namespace

CandidateFilter::Place CandidateFilter::placeOf(qsizetype offset, uchar folded, const std::array<uchar, 256> &fold)
{
    Place place;
    place.offset = offset;
    for (int byte = 0; byte < 256; ++byte)
        place.holds[byte] = fold[byte] == folded;
    // a few patterns cover the bytes: each grown from a byte not yet covered
    // by freeing every bit that keeps it within them
    std::array<bool, 256> covered{};
    for (int byte = 0; byte < 256; ++byte) {
        if (!place.holds[byte] || covered[byte])
            continue;
        uchar keep = 0xFF;
        for (int bit = 0; bit < 8; ++bit) {
            const uchar wider = uchar(keep & ~(1 << bit));
            if (holdsAll(place.holds, wider, uchar(byte)))
                keep = wider;
        }
        place.patterns.push_back({keep, uchar(byte & keep)});
        for (int other = 0; other < 256; ++other) {
            if ((other & keep) == (byte & keep))
                covered[other] = true;
        }
    }
    return place;
}

CandidateFilter::CandidateFilter(QByteArrayView needle, const std::array<uchar, 256> &fold, Steps steps)
{
    const auto weight = [&fold](uchar folded) {
        double sum = 0;
        for (int byte = 0; byte < 256; ++byte) {
            if (fold[byte] == folded)
                sum += frequencyOf(uchar(byte));
        }
        return sum;
    };
    std::vector<std::pair<double, qsizetype>> byRarity;
    for (qsizetype offset = 0; offset < needle.size(); ++offset)
        byRarity.push_back({weight(uchar(needle[offset])), offset});
    std::stable_sort(byRarity.begin(), byRarity.end());
    const qsizetype firstOffset = byRarity.empty() ? 0 : byRarity[0].second;
    const qsizetype secondOffset = byRarity.size() < 2 ? firstOffset : byRarity[1].second;
    if (needle.isEmpty())
        return;
    first_ = placeOf(firstOffset, uchar(needle[firstOffset]), fold);
    second_ = placeOf(secondOffset, uchar(needle[secondOffset]), fold);
#if defined(__x86_64__)
    wide_ = steps == Steps::Widest && __builtin_cpu_supports("avx2");
#else
    Q_UNUSED(steps);
#endif
}

const uchar *CandidateFilter::next(const uchar *from, const uchar *last) const
{
#if defined(__x86_64__)
    if (wide_)
        from = nextWithAvx2(from, last);
#endif
    return nextOneByOne(from, last);
}

const uchar *CandidateFilter::nextOneByOne(const uchar *from, const uchar *last) const
{
    for (; from <= last; ++from) {
        if (first_.holds[from[first_.offset]] && second_.holds[from[second_.offset]])
            return from;
    }
    return from;
}

#if defined(__x86_64__)
namespace {

// All ones at each of the 32 bytes that matches one of the patterns.
template <typename Patterns>
__attribute__((target("avx2"), always_inline)) inline __m256i matchingAvx2(const Patterns &patterns, __m256i bytes)
{
    __m256i any = _mm256_setzero_si256();
    for (const auto &pattern : patterns) {
        const __m256i kept = _mm256_and_si256(bytes, _mm256_set1_epi8(char(pattern.keep)));
        any = _mm256_or_si256(any, _mm256_cmpeq_epi8(kept, _mm256_set1_epi8(char(pattern.value))));
    }
    return any;
}

} // namespace

// Stops at the first block of 32 positions with a candidate, or where fewer
// than 32 are left, for the bytes one by one to go on from.
__attribute__((target("avx2"))) const uchar *CandidateFilter::nextWithAvx2(const uchar *from, const uchar *last) const
{
    for (; last - from >= 31; from += 32) {
        const __m256i atFirst = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(from + first_.offset));
        const __m256i atSecond = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(from + second_.offset));
        const auto candidates = uint32_t(_mm256_movemask_epi8(_mm256_and_si256(matchingAvx2(first_.patterns, atFirst), matchingAvx2(second_.patterns, atSecond))));
        if (candidates != 0)
            return from + std::countr_zero(candidates);
    }
    return from;
}
#endif
