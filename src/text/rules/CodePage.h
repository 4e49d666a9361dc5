#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1250, the code page of every text the program handles: one byte is
// one character, and all 256 byte values survive a trip to Unicode and back.
namespace codepage {

QString toUnicode(QByteArrayView bytes);

// The same into out, which has room for bytes.size() characters; returns the
// end of what was written.
QChar *toUnicode(QByteArrayView bytes, QChar *out);

// A character the code page cannot hold is written as '?'.
QByteArray fromUnicode(QStringView text);

// The same into out, which has room for text.size() bytes; returns the end
// of what was written.
char *fromUnicode(QStringView text, char *out);

// Byte value of the character, or -1 when the code page has none for it.
int byteOf(QChar c);

inline bool canHold(QChar c) { return byteOf(c) >= 0; }

} // namespace codepage
