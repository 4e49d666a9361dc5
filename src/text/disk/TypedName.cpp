/*
 * Asks the disk about the typed path first, and only when that fails reads its folder for the
 * first entry that spells the typed name in Windows-1250.
 */
#include "text/disk/TypedName.h"

#include "text/rules/CodePage.h"
#include "text/rules/FileName.h"

#include <dirent.h>
#include <sys/stat.h>

QString pathMeantBy(const QString &typed)
{
    struct stat st;
    const qsizetype slash = typed.lastIndexOf(QLatin1Char('/'));
    // lstat() rather than stat(), so that a link leading nowhere still counts as a name that
    // exists.
    if (slash < 0 || ::lstat(filename::toDisk(typed).constData(), &st) == 0)
        return typed;
    const QString folder = typed.first(slash + 1);
    const QStringView name = QStringView(typed).sliced(slash + 1);
    DIR *dir = ::opendir(filename::toDisk(folder).constData());
    if (!dir)
        return typed;
    QString meant = typed;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArrayView bytes(entry->d_name);
        if (!bytes.isValidUtf8() && codepage::toUnicode(bytes) == name) {
            meant = folder + filename::fromDisk(bytes);
            break;
        }
    }
    ::closedir(dir);
    return meant;
}
