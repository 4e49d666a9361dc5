#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// Accessibility counts a pane's characters in an int, a line break as one:
// no pane holds more. A character is at most two bytes.
constexpr qint64 mostPaneCharacters = 2147483647;

// A pane's characters are its bytes, with each CR LF counted once.
constexpr qint64 charactersOf(qint64 bytes, qint64 lineBreaks)
{
    return bytes - lineBreaks;
}

// The characters of text as a pane counts them, its pairs of CR LF each one:
// so also of bytes that the load or entry rule has yet to give CR LF breaks.
inline qint64 charactersOf(QByteArrayView text)
{
    qint64 lineBreaks = 0;
    for (qsizetype at = text.indexOf('\n'); at >= 0; at = text.indexOf('\n', at + 1))
        lineBreaks += at > 0 && text[at - 1] == '\r';
    return charactersOf(text.size(), lineBreaks);
}
