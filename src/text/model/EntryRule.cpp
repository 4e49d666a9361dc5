/*
 * Brings outside text to CR LF line breaks without zero bytes, copying it unchanged when it
 * already keeps that rule.
 */
#include "text/model/EntryRule.h"

#include "text/rules/TextRules.h"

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
            // Skips the LF of a pair, which would otherwise count as a second break.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            text.append(c == '\0' ? '?' : c);
        }
    }
    return text;
}

bool isPaneText(QByteArrayView text)
{
    // An empty view may hold a null pointer, which memchr must not get.
    if (text.isEmpty())
        return true;
    return !std::memchr(text.data(), '\0', size_t(text.size())) && hasPaneLineBreaks(text);
}
