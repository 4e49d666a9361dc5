#include "text/rules/TextRules.h"

#include "text/rules/HugePages.h"
#include "text/rules/LineBreakRule.h"

#include <cstring>

namespace {

// The first byte c at or after from, or end.
const char *find(const char *from, const char *end, char c)
{
    if (from == end)
        return end;
    const void *found = std::memchr(from, c, size_t(end - from));
    return found ? static_cast<const char *>(found) : end;
}

// The end of the start of [begin, end) that is pane text already, as far as
// line breaks go: CR only right before LF, LF only right after CR. It never
// ends between a CR and its LF.
const char *endOfPaneText(const char *begin, const char *end)
{
    using namespace linebreakrule;
    if (begin == end || breaksAt(begin, end, begin))
        return begin;
    const char *p = begin;
    for (; end - p > 16; p += 16) {
        if (anyOf(breaking(bytesAt(p), bytesAt(p + 1))))
            break;
    }
    return p > begin && p[-1] == '\r' ? p - 1 : p;
}

} // namespace

// The fast check, then the few bytes it leaves one by one.
bool hasPaneLineBreaks(QByteArrayView text)
{
    const char *const begin = text.data();
    const char *const end = begin + text.size();
    for (const char *p = endOfPaneText(begin, end); p != end; ++p) {
        if (linebreakrule::breaksAt(begin, end, p))
            return false;
    }
    return true;
}

PaneTextOfFile toPaneText(QByteArray &&fileBytes)
{
    const qsizetype zero = fileBytes.indexOf('\0');
    const qsizetype textEnd = zero < 0 ? fileBytes.size() : zero;
    if (!hasPaneLineBreaks(QByteArrayView(fileBytes).first(textEnd)))
        return toPaneText(QByteArrayView(fileBytes));
    return cutAtZero(std::move(fileBytes), zero);
}

PaneTextOfFile cutAtZero(QByteArray &&fileBytes, qsizetype zero)
{
    PaneTextOfFile result;
    if (zero >= 0) {
        // a short text does not keep the memory of the long file read
        const bool squeeze = zero < fileBytes.size() / 2;
        result.fromZero = fileBytes.sliced(zero);
        fileBytes.truncate(zero);
        if (squeeze)
            fileBytes.squeeze();
    }
    result.text = std::move(fileBytes);
    return result;
}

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

    // A CR LF pair is already as the pane has it, so the text is copied in
    // runs that end only at a lone CR or LF; past the start that is pane text
    // already, the next CR and the next LF are each looked for once, by memchr.
    // Each lone break past that start adds at most one byte: room for all of
    // them costs address space only, where growing the text would cost a copy.
    const char *const checked = endOfPaneText(begin, textEnd);
    QByteArray &out = result.text;
    out.reserve((textEnd - begin) + (textEnd - checked));
    preferHugePages(out.constData(), size_t(out.capacity()));
    const char *copied = begin;
    const char *cr = find(checked, textEnd, '\r');
    const char *lf = find(checked, textEnd, '\n');
    while (cr != textEnd || lf != textEnd) {
        if (lf != textEnd && lf - cr == 1) {
            cr = find(lf + 1, textEnd, '\r');
            lf = find(lf + 1, textEnd, '\n');
        } else if (cr < lf) {
            out.append(copied, cr + 1 - copied).append('\n');
            copied = cr + 1;
            cr = find(copied, textEnd, '\r');
        } else {
            out.append(copied, lf - copied).append("\r\n", 2);
            copied = lf + 1;
            lf = find(copied, textEnd, '\n');
        }
    }
    out.append(copied, textEnd - copied);
    return result;
}

LineBreaksOfAppend lineBreaksOfAppend(QByteArrayView textEnd)
{
    const QByteArrayView lineBreak("\r\n", 2);
    if (textEnd.isEmpty() || textEnd.endsWith('\n'))
        return {{}, lineBreak};
    return {lineBreak, {}};
}

QByteArray withLineAppended(QByteArrayView text, QByteArrayView line)
{
    const LineBreaksOfAppend breaks = lineBreaksOfAppend(text);
    QByteArray result;
    result.reserve(text.size() + line.size() + 2);
    result.append(text).append(breaks.before).append(line).append(breaks.after);
    return result;
}
