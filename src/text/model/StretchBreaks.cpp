#include "text/model/StretchBreaks.h"

#include "text/rules/LineBreakRule.h"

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

// The CRs and the LFs among the 64 bytes at p.
StretchBreaks breaksIn(const char *p)
{
    StretchBreaks breaks;
    for (int part = 0; part < 4; ++part) {
        const linebreakrule::Bytes bytes = linebreakrule::bytesAt(p + 16 * part);
        breaks.cr |= std::uint64_t(bitPerByte(bytes == '\r')) << (16 * part);
        breaks.lf |= std::uint64_t(bitPerByte(bytes == '\n')) << (16 * part);
    }
    return breaks;
}

#if defined(__x86_64__) && defined(__GNUC__)
// 32 bytes at a step
__attribute__((target("avx2"))) inline std::uint64_t bitsOf(__m256i low, __m256i high, __m256i byte)
{
    return std::uint64_t(std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, byte))))
        | std::uint64_t(std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, byte)))) << 32;
}

__attribute__((target("avx2"))) void breaksOfStretchesWide(const char *p, qsizetype count, StretchBreaks *breaks)
{
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    for (qsizetype i = 0; i < count; ++i, p += 64) {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 32));
        breaks[i] = {bitsOf(low, high, cr), bitsOf(low, high, lf)};
    }
}
#endif

using Breaker = void (*)(const char *, qsizetype, StretchBreaks *);

const Breaker widestBreaker = [] {
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return &breaksOfStretchesWide;
#endif
    return &stretchbreaks::portable;
}();

} // namespace

void stretchbreaks::portable(const char *p, qsizetype count, StretchBreaks *breaks)
{
    for (qsizetype i = 0; i < count; ++i)
        breaks[i] = breaksIn(p + 64 * i);
}

void stretchbreaks::widest(const char *p, qsizetype count, StretchBreaks *breaks)
{
    widestBreaker(p, count, breaks);
}
