#pragma once

#include "support/TempFolder.h"

#include <QByteArray>
#include <QString>

// The sizes the byte figures are measured at: a typical base, 1 MiB, 10 MiB
// and 32 MiB.
constexpr long long typicalBaseSize = 24 * 1024;
const long long benchSizes[] = {typicalBaseSize, 1024 * 1024, 10 * 1024 * 1024, 32 * 1024 * 1024};
// The sizes the viewer shows a file at: from a typical base to a gibibyte.
constexpr long long largeBaseSize = 256LL * 1024 * 1024;
const long long viewerSizes[] = {typicalBaseSize, 1024 * 1024, 32 * 1024 * 1024, largeBaseSize, 1024LL * 1024 * 1024};

// Text like a base of jokes: Polish words in Windows-1250, lines of 30 to 110
// bytes with CR LF, a blank line between jokes; exactly size bytes, ending
// in a whole line break. Each seed gives another text.
QByteArray typicalBase(qsizetype size, unsigned seed);

// A typical base of size bytes that holds "GŻEGŻÓŁKA" once, at 99.5 % of
// it, and nowhere else: what a find of "gzegzolka" is timed on.
QByteArray typicalBaseWithOneRareWord(qsizetype size);

// A file name like the ones of a big collection: Polish words and a number.
QString typicalName(int index, unsigned seed);

// Creates count empty *.txt files with typical names in folder.
void fillWithNames(const TempFolder &folder, int count);

// The path a program in folder would have: the window lists what lies beside it.
inline QString programIn(const QString &folder)
{
    return folder + QStringLiteral("/zartex");
}
