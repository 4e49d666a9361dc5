#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <string>

// Everything under a folder, keyed by each entry's path below it as the
// file system stores the name (any bytes): a file's bytes (a large one by
// its size and a digest), a link's target, or a mark for a folder.
using DiskState = std::map<std::string, std::string>;

DiskState diskStateOf(const QString &folder);

// The value diskStateOf gives a file holding bytes.
std::string fileEntry(const QByteArray &bytes);

// Writes a file whose name may be any bytes; the folder must exist.
void writeRawNamed(const QString &folder, const QByteArray &name, const QByteArray &bytes);

// Removes it again: Qt cannot name it to remove it with its folder.
void removeRawNamed(const QString &folder, const QByteArray &name);
