#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

// Readable Qt values in GoogleTest's failure messages.
void PrintTo(const QString &text, std::ostream *out);
// Bytes as a C string literal, so line breaks and zero bytes show.
void PrintTo(const QByteArray &bytes, std::ostream *out);
