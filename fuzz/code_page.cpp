// Windows-1250 both ways: bytes to characters and characters to bytes.
#include "Property.h"
#include "text/rules/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Qt's own converter, one character at a time: the byte when the character
// comes back from it unchanged, else '?'.
char referenceByteOf(QChar c)
{
    QStringEncoder encoder("windows-1250");
    const QByteArray encoded = encoder(QStringView(&c, 1));
    if (encoder.hasError() || encoded.size() != 1)
        return '?';
    QStringDecoder decoder("windows-1250");
    const QString decoded = decoder(encoded);
    return decoded.size() == 1 && decoded.front() == c ? encoded.front() : '?';
}

// Every UTF-16 code unit's byte by Qt's converter, worked out once.
const std::array<char, 65536> &referenceBytes()
{
    static const std::array<char, 65536> table = [] {
        std::array<char, 65536> t;
        for (int unit = 0; unit < 65536; ++unit)
            t[unit] = referenceByteOf(QChar(char16_t(unit)));
        return t;
    }();
    return table;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    referenceBytes();
    // every byte value, alone, goes to a character and back
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        const QString c = codepage::toUnicode(QByteArrayView(&byte, 1));
        PROPERTY(c.size() == 1);
        PROPERTY(codepage::byteOf(c.front()) == b);
        PROPERTY(codepage::fromUnicode(c) == QByteArray(1, byte));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // bytes to characters and back: every byte comes back
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = codepage::toUnicode(bytes);
    PROPERTY(text.size() == bytes.size());
    static QStringDecoder decoder("windows-1250", QStringDecoder::Flag::Stateless);
    PROPERTY(text == decoder(bytes));
    PROPERTY(codepage::fromUnicode(text) == bytes);

    // the same input read as UTF-16: characters to bytes, one byte each
    QString characters(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(characters.data(), data, size / 2 * 2);
    const QByteArray encoded = codepage::fromUnicode(characters);
    PROPERTY(encoded.size() == characters.size());
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const QChar c = characters[i];
        PROPERTY(encoded[i] == referenceBytes()[c.unicode()]);
        PROPERTY(codepage::canHold(c) == (codepage::byteOf(c) >= 0));
        if (codepage::canHold(c))
            PROPERTY(codepage::toUnicode(encoded.sliced(i, 1)) == QString(c));
        else
            PROPERTY(encoded[i] == '?');
    }
    return 0;
}
