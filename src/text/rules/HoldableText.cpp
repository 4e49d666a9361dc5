/*
 * Rewrites the text in place in one pass, shrinking it where a surrogate pair becomes one '?'.
 */
#include "text/rules/HoldableText.h"

#include "text/rules/CodePage.h"

QString holdableText(QString text)
{
    // Never ahead of i, so no character is overwritten before it is read.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text.at(i);
        if (c == QChar::LineSeparator) {
            c = QLatin1Char('\n');
        } else if (c != QChar::ParagraphSeparator && (c.isNull() || !codepage::canHold(c))) {
            // a character beyond U+FFFF comes as two surrogates but is one '?'
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
            c = QLatin1Char('?');
        }
        text[kept++] = c;
    }
    text.truncate(kept);
    return text;
}
