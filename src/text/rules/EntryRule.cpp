#include "text/rules/EntryRule.h"

#include "text/rules/CodePage.h"
#include "text/rules/TextRules.h"

#include <cstring>

QByteArray toEnteredText(QByteArrayView bytes)
{
    if (isPaneText(bytes))
        return bytes.toByteArray();
    // with no zero byte left, the load rule's line breaks are the entry's
    QByteArray text = bytes.toByteArray();
    text.replace('\0', '?');
    return toPaneText(std::move(text)).text;
}

bool isPaneText(QByteArrayView text)
{
    if (text.isEmpty())
        return true;
    return !std::memchr(text.data(), '\0', size_t(text.size())) && hasPaneLineBreaks(text);
}

QByteArray enteredBytes(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            *out++ = '\n';
            continue;
        }
        // a character beyond U+FFFF comes as two surrogates but is one '?'
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        const int byte = codepage::byteOf(c);
        *out++ = byte < 0 ? '?' : char(byte);
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}
