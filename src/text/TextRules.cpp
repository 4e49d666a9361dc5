#include "text/TextRules.h"

#include <cstring>

namespace {

// The next CR, LF or zero byte at or after from, or end.
const char *nextSpecial(const char *from, const char *end)
{
    for (const char *p = from; p < end; ++p) {
        const char c = *p;
        if (c == '\r' || c == '\n' || c == '\0')
            return p;
    }
    return end;
}

} // namespace

PaneTextOfFile toPaneText(QByteArrayView fileBytes)
{
    const char *const begin = fileBytes.data();
    const char *const end = begin + fileBytes.size();
    // an empty view may have no data at all, and memchr must not see a null pointer
    const char *const zero = fileBytes.isEmpty()
        ? nullptr
        : static_cast<const char *>(std::memchr(begin, '\0', size_t(fileBytes.size())));
    const char *const textEnd = zero ? zero : end;

    PaneTextOfFile result;
    if (zero)
        result.fromZero = QByteArray(zero, end - zero);

    QByteArray &out = result.text;
    out.reserve(textEnd - begin);
    const char *p = begin;
    while (p < textEnd) {
        const char *special = nextSpecial(p, textEnd);
        out.append(p, special - p);
        if (special == textEnd)
            break;
        out.append("\r\n", 2);
        p = special + 1;
        if (*special == '\r' && p < textEnd && *p == '\n')
            ++p;
    }
    return result;
}

QByteArray withLineAppended(QByteArrayView text, QByteArrayView line)
{
    QByteArray result;
    result.reserve(text.size() + line.size() + 2);
    result.append(text);
    if (!text.isEmpty() && !text.endsWith('\n'))
        result.append("\r\n", 2);
    result.append(line);
    if (text.isEmpty() || text.endsWith('\n'))
        result.append("\r\n", 2);
    return result;
}
