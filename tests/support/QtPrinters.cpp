/*
 * Quotes values for test messages, with line breaks spelled out and, for byte arrays, everything
 * outside printable ASCII in hex.
 */
#include "support/QtPrinters.h"

#include <iomanip>

void PrintTo(const QString &text, std::ostream *out)
{
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    *out << '"' << shown.toStdString() << '"';
}

void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << '"';
    for (const char c : bytes) {
        // Where char is signed, byte 0xE9 would be -23 and print as ffffffe9; unsigned, it gives
        // e9.
        const auto b = static_cast<unsigned char>(c);
        if (c == '\r')
            *out << "\\r";
        else if (c == '\n')
            *out << "\\n";
        else if (c == '"' || c == '\\')
            *out << '\\' << c;
        else if (b >= 0x20 && b < 0x7F)
            *out << c;
        else
            *out << "\\x" << std::hex << std::setw(2) << std::setfill('0') << int(b) << std::dec;
    }
    *out << '"';
}
