#include "text/model/EntryRule.h"

#include <cstdint>
#include <cstring>

QByteArray toEnteredText(QByteArrayView bytes)
{
    if (isPaneText(bytes))
        return bytes.toByteArray();
    QByteArray text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            text.append("\r\n", 2);
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            text.append(c == '\0' ? '?' : c);
        }
    }
    return text;
}

// Checked 16 bytes at a time, each byte against the one after it: a whole
// loaded text is checked at the speed of memory.
bool isPaneText(QByteArrayView text)
{
    const char *const begin = text.data();
    const char *const end = begin + text.size();
    if (begin == end)
        return true;
    if (*begin == '\n')
        return false;
    using Bytes = char __attribute__((vector_size(16)));
    const char *p = begin;
    for (; end - p > 16; p += 16) {
        Bytes here;
        Bytes next;
        std::memcpy(&here, p, sizeof here);
        std::memcpy(&next, p + 1, sizeof next);
        const Bytes wrong = ((here == '\r') ^ (next == '\n')) | (here == '\0');
        std::uint64_t halves[2];
        std::memcpy(halves, &wrong, sizeof halves);
        if (halves[0] | halves[1])
            return false;
    }
    for (; p < end; ++p) {
        if (*p == '\0' || (*p == '\r' && (p + 1 == end || p[1] != '\n')) || (*p == '\n' && (p == begin || p[-1] != '\r')))
            return false;
    }
    return true;
}
