/*
 * Picks the noun's form from the count's last two digits; only 1 itself is singular.
 */
#include "viewer/ResultCount.h"

QString resultCount(qsizetype count)
{
    const qsizetype tens = count % 100;
    const qsizetype ones = count % 10;
    if (count == 1)
        return QStringLiteral("1 wynik");
    // 22 passes; 112 has tens 12 and falls through
    if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14))
        return QStringLiteral("%1 wyniki").arg(count);
    return QStringLiteral("%1 wyników").arg(count);
}
