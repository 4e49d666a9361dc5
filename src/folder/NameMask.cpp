#include "folder/NameMask.h"

NameMask::NameMask(const QString &mask)
    : patterns_(mask.split(QLatin1Char(';'), Qt::SkipEmptyParts))
{
}

bool NameMask::matches(QStringView pattern, QStringView name)
{
    // most names are ASCII: their letters fold without a look into Qt's tables
    const auto fold = [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x80 ? char16_t(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u) : c.toCaseFolded().unicode();
    };
    const auto same = [&](QChar a, QChar b) { return a == b || fold(a) == fold(b); };
    // greedy match that backtracks only to the last star: linear in practice
    qsizetype p = 0, n = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == QLatin1Char('?') || same(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}
