/*
 * Converts between windows-1250 bytes and UTF-16 through two lookup tables, built from Qt's
 * decoder on first use. The versions that return a value size the result up front, one character
 * per byte, and leave the filling to those that write into a buffer.
 */
#include "text/rules/CodePage.h"

#include "text/rules/HugePages.h"

#include <QStringDecoder>

#include <array>
#include <stdexcept>

namespace {

struct Tables
{
    std::array<char16_t, 256> toUnicode{};
    // Wider than a byte so that -1, for no such character, stays apart from 0 to 255.
    std::array<qint16, 65536> toByte{};
};

// Qt's decoder is the reference for the mapping; the tables only make it fast
// and let the encoder write '?' where Qt's writes the substitute byte 0x1A.
Tables buildTables()
{
    QByteArray everyByte(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        everyByte[b] = char(b);
    QStringDecoder decoder("windows-1250");
    // Whether Qt knows this code page by name depends on how it was built.
    if (!decoder.isValid())
        throw std::runtime_error("Qt lacks the windows-1250 code page");
    const QString decoded = decoder(everyByte);
    if (decoded.size() != 256 || decoder.hasError())
        throw std::runtime_error("windows-1250 does not map every byte");
    Tables t;
    t.toByte.fill(-1);
    for (int b = 0; b < 256; ++b) {
        const char16_t unit = decoded.at(b).unicode();
        t.toUnicode[b] = unit;
        t.toByte[unit] = qint16(b);
    }
    return t;
}

const Tables &tables()
{
    // A static local is built once, even with several threads; if the building throws, the next
    // call tries again.
    static const Tables t = buildTables();
    return t;
}

} // namespace

namespace codepage {

QString toUnicode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    preferHugePages(text.data(), size_t(bytes.size()) * sizeof(QChar));
    toUnicode(bytes, text.data());
    return text;
}

QChar *toUnicode(QByteArrayView bytes, QChar *out)
{
    const auto &map = tables().toUnicode;
    // A plain char may be signed: 0xE1 would index at -31 without the cast.
    for (const char b : bytes)
        *out++ = QChar(map[uchar(b)]);
    return out;
}

QByteArray fromUnicode(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    fromUnicode(text, bytes.data());
    return bytes;
}

char *fromUnicode(QStringView text, char *out)
{
    const auto &map = tables().toByte;
    for (const QChar c : text) {
        // Surrogates have no byte, so a character beyond U+FFFF gives two '?' here.
        const qint16 b = map[c.unicode()];
        *out++ = b >= 0 ? char(b) : '?';
    }
    return out;
}

int byteOf(QChar c)
{
    return tables().toByte[c.unicode()];
}

} // namespace codepage
