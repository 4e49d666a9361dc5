// Matching a file name against one pattern of the folder mask.
#include "Property.h"
#include "folder/NameMask.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <fnmatch.h>
#include <vector>

namespace {

// Every way of matching tried, one pattern character at a time: slow, and
// plainly right.
bool matchesEveryWay(QStringView pattern, QStringView name)
{
    // matched[n]: the pattern so far matches the first n characters of name
    std::vector<char> matched(size_t(name.size()) + 1, 0);
    matched[0] = 1;
    for (const QChar p : pattern) {
        std::vector<char> next(matched.size(), 0);
        for (size_t n = 0; n < matched.size(); ++n) {
            if (p == QLatin1Char('*'))
                next[n] = matched[n] || (n > 0 && next[n - 1]);
            else if (n > 0 && matched[n - 1])
                next[n] = p == QLatin1Char('?') || p.toCaseFolded() == name[qsizetype(n) - 1].toCaseFolded();
        }
        matched.swap(next);
    }
    return matched.back();
}

bool isAscii(QByteArrayView text)
{
    for (const char c : text) {
        if (uchar(c) > 127)
            return false;
    }
    return true;
}

// The C library's matching, with only "*" and "?" left special.
bool matchesByFnmatch(QByteArrayView pattern, QByteArrayView name)
{
    QByteArray escaped;
    for (const char c : pattern) {
        if (c == '[' || c == ']' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return ::fnmatch(escaped.constData(), name.toByteArray().constData(), FNM_CASEFOLD) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // the input's first zero byte parts the pattern from the name
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype zero = input.indexOf('\0');
    if (zero < 0)
        return 0;
    const QByteArrayView patternBytes = input.first(zero);
    const QByteArrayView nameBytes = input.sliced(zero + 1);
    if (nameBytes.contains('\0'))
        return 0;

    const QString pattern = QString::fromUtf8(patternBytes);
    const QString name = QString::fromUtf8(nameBytes);
    const bool matches = NameMask::matches(pattern, name);
    PROPERTY(matches == matchesEveryWay(pattern, name));
    if (isAscii(patternBytes) && isAscii(nameBytes))
        PROPERTY(matches == matchesByFnmatch(patternBytes, nameBytes));
    return 0;
}
