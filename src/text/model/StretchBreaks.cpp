#include "text/model/StretchBreaks.h"

#include "text/rules/LineBreakRule.h"

#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

// One bit a byte, in the order of the bytes, of 16 bytes that are each all
// ones or all zeros: one instruction where the processor has it.
std::uint32_t bitPerByte(linebreakrule::Bytes bytes)
{
#ifdef __SSE2__
    return std::uint32_t(_mm_movemask_epi8(__m128i(bytes)));
#else
    std::uint64_t halves[2];
    std::memcpy(halves, &bytes, sizeof halves);
    const auto eight = [](std::uint64_t flags) { return ((flags & 0x8080808080808080) * 0x0002040810204081) >> 56; };
    return std::uint32_t(eight(halves[0]) | eight(halves[1]) << 8);
#endif
}

// A bit for each of the 64 bytes at p that is a CR, for each whose next
// byte is an LF, and for each zero byte.
struct Stretch
{
    std::uint64_t cr = 0;
    std::uint64_t lfNext = 0;
    std::uint64_t zero = 0;
};

Stretch stretchAt(const char *p)
{
    Stretch stretch;
    std::uint64_t lf = 0;
    for (int part = 0; part < 4; ++part) {
        const linebreakrule::Bytes bytes = linebreakrule::bytesAt(p + 16 * part);
        stretch.cr |= std::uint64_t(bitPerByte(bytes == '\r')) << (16 * part);
        lf |= std::uint64_t(bitPerByte(bytes == '\n')) << (16 * part);
        stretch.zero |= std::uint64_t(bitPerByte(bytes == 0)) << (16 * part);
    }
    stretch.lfNext = lf >> 1 | std::uint64_t(p[64] == '\n') << 63;
    return stretch;
}

#if defined(__x86_64__) && defined(__GNUC__)
// 32 bytes at a step
__attribute__((target("avx2"))) inline std::uint64_t bitsOf(__m256i low, __m256i high, __m256i byte)
{
    return std::uint64_t(std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, byte))))
        | std::uint64_t(std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, byte)))) << 32;
}

// Every processor with AVX2 also counts and finds bits in one instruction, so
// the first few line ends of a stretch are written whether they are there or
// not and the count moves on by the bits: in a base of jokes, lines of every
// length end anywhere, and a loop over each stretch's LFs would guess wrong
// at nearly every stretch how many there are.
__attribute__((target("avx2,popcnt,bmi"))) stretchbreaks::Taken linesOfStretchesWide(const char *p, qsizetype count,
                                                                                    quint32 *ends,
                                                                                    std::uint64_t &unpaired)
{
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i zero = _mm256_setzero_si256();
    std::uint64_t wrong = unpaired;
    qsizetype found = 0;
    qsizetype i = 0;
    for (; i < count; ++i, p += 64) {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 32));
        if (!_mm256_testz_si256(_mm256_cmpeq_epi8(_mm256_min_epu8(low, high), zero), _mm256_set1_epi8(-1)))
            break;
        const std::uint64_t lfNext = bitsOf(low, high, lf) >> 1 | std::uint64_t(p[64] == '\n') << 63;
        wrong |= bitsOf(low, high, cr) ^ lfNext;
        const quint32 afterStretchLfs = quint32(64 * i + 2);
        const qsizetype lines = qsizetype(_mm_popcnt_u64(lfNext));
        std::uint64_t bits = lfNext;
        quint32 *const out = ends + found;
        for (int k = 0; k < stretchbreaks::endsSpare; ++k, bits = _blsr_u64(bits))
            out[k] = afterStretchLfs + quint32(_tzcnt_u64(bits));
        for (qsizetype k = stretchbreaks::endsSpare; k < lines; ++k, bits = _blsr_u64(bits))
            out[k] = afterStretchLfs + quint32(_tzcnt_u64(bits));
        found += lines;
    }
    unpaired = wrong;
    return {i, found};
}
#endif

using Lines = stretchbreaks::Taken (*)(const char *, qsizetype, quint32 *, std::uint64_t &);

const Lines widestLines = [] {
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi"))
        return &linesOfStretchesWide;
#endif
    return &stretchbreaks::portable;
}();

} // namespace

stretchbreaks::Taken stretchbreaks::portable(const char *p, qsizetype count, quint32 *ends, std::uint64_t &unpaired)
{
    Taken taken;
    for (; taken.stretches < count; ++taken.stretches) {
        const qsizetype i = taken.stretches;
        const Stretch stretch = stretchAt(p + 64 * i);
        if (stretch.zero != 0)
            break;
        unpaired |= stretch.cr ^ stretch.lfNext;
        for (std::uint64_t bits = stretch.lfNext; bits != 0; bits &= bits - 1)
            ends[taken.ends++] = quint32(64 * i + 2 + std::countr_zero(bits));
    }
    return taken;
}

stretchbreaks::Taken stretchbreaks::widest(const char *p, qsizetype count, quint32 *ends, std::uint64_t &unpaired)
{
    return widestLines(p, count, ends, unpaired);
}
