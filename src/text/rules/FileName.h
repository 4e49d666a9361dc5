#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// File names and paths as the program holds them. The system's names are
// bytes, most of them UTF-8; a name made on Windows is often Windows-1250
// bytes, which no QString holds as they are. A part of a path (between two
// "/") that is not UTF-8 holds each of its bytes over 0x7F as the lone
// surrogate U+DC00 + byte, which no UTF-8 decodes to, so that every name
// leads back to its own bytes and never to another file.
namespace filename {

QString fromDisk(QByteArrayView bytes);

QByteArray toDisk(QStringView path);

// Whether a part of the path is not UTF-8 on disk.
bool hasForeignPart(QStringView path);

// The path as the user reads it: a part that is not UTF-8 on disk in
// Windows-1250, the rest as it is.
QString shown(QStringView path);

} // namespace filename
