#pragma once

#include <cstdint>
#include <cstring>

// The rule of a pane's line breaks: a CR only right before an LF, an LF only
// right after a CR. The load rule checks it and the line index counts lines
// by it; both read the bytes 16 at a time, each byte against the one after
// it, so a check costs no pass of its own where lines are counted anyway.
namespace linebreakrule {

using Bytes = char __attribute__((vector_size(16)));

inline Bytes bytesAt(const char *p)
{
    Bytes bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    return bytes;
}

// All ones at each byte that is a CR without an LF after it or stands before
// an LF that has no CR: here is 16 bytes, next the same shifted on by one.
inline Bytes breaking(Bytes here, Bytes next)
{
    return (here == '\r') ^ (next == '\n');
}

inline bool anyOf(Bytes flags)
{
    std::uint64_t halves[2];
    std::memcpy(halves, &flags, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// Whether the byte at p of [begin, end) breaks the rule, one byte at a time:
// for the start of a text and the bytes that do not fill 16.
inline bool breaksAt(const char *begin, const char *end, const char *p)
{
    return (*p == '\r' && (p + 1 == end || p[1] != '\n')) || (*p == '\n' && (p == begin || p[-1] != '\r'));
}

} // namespace linebreakrule
