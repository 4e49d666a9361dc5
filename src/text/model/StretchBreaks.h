#pragma once

#include <QtGlobal>

#include <cstdint>

// The line breaks of a text 64 bytes at a time, each byte against the one
// after it: what the line index is built from as a file is read.
namespace stretchbreaks {

// The room that ends needs beyond one place a byte: a step writes a few
// places more than it finds.
constexpr qsizetype endsSpare = 4;

// What a step took of its stretches.
struct Taken
{
    // from the first on: all of them, or those before the first stretch
    // with a zero byte
    qsizetype stretches = 0;
    // the places written to ends
    qsizetype ends = 0;
};

// Of count stretches of 64 bytes from p, and the byte after them, which must
// be readable: up to the first stretch that holds a zero byte, the place
// after each LF from p + 1 on, counted from p, into ends, which has room for
// 64 * count + endsSpare places. Or-s into unpaired a bit for each byte of
// the stretches taken that is a CR without an LF after it, or stands before
// an LF that has no CR. 16 bytes at a step, on any processor.
Taken portable(const char *p, qsizetype count, quint32 *ends, std::uint64_t &unpaired);
// The same by the widest step the processor has: the build's processor may
// lack it, so it is chosen when the program runs.
Taken widest(const char *p, qsizetype count, quint32 *ends, std::uint64_t &unpaired);

} // namespace stretchbreaks
