#pragma once

#include <QtGlobal>

#include <cstdint>

// The CRs and the LFs among 64 bytes of a text, a bit a byte in their order:
// what the line index is built from as a file is read.
struct StretchBreaks
{
    std::uint64_t cr = 0;
    std::uint64_t lf = 0;
};

namespace stretchbreaks {

// The breaks of count stretches of 64 bytes from p, one after another, 16
// bytes at a step on any processor.
void portable(const char *p, qsizetype count, StretchBreaks *breaks);
// The same, by the widest step the processor has: the build's processor may
// lack it, so it is chosen when the program runs.
void widest(const char *p, qsizetype count, StretchBreaks *breaks);

} // namespace stretchbreaks
