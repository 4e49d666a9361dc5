/*
 * Lists the files of one folder that fit the mask, sorted, and tracks which one is chosen. A new
 * path or a reread ends in fill, which enters the folder, reads it once for each pattern, sorts
 * the names and then signals filled and change. choose signals click, and change when the choice
 * differs from the last one reported. Entering a folder moves the current folder of the whole
 * process.
 */
#include "folder/FolderCatalogue.h"

#include "folder/InOutError.h"
#include "folder/SortedNames.h"
#include "folder/WaitCursor.h"

#include "text/rules/FileName.h"

#include <QScopeGuard>

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void enter(const QString &folder)
{
    if (::chdir(filename::toDisk(folder).constData()) != 0)
        throw EInOutError(EInOutError::codeOf(errno));
}

// The current folder as the system names it, which QDir::currentPath()
// loses when a part of it is not UTF-8.
QString currentFolder()
{
    char path[PATH_MAX];
    return ::getcwd(path, sizeof path) ? filename::fromDisk(path) : QString();
}

// A plain file, or a link to one. Hidden files (a leading dot) are not.
bool isListable(DIR *dir, const dirent *entry)
{
    // This drops "." and ".." too.
    if (entry->d_name[0] == '.')
        return false;
    if (entry->d_type == DT_REG)
        return true;
    // Some file systems report no type, so an unknown one is settled by the stat below, as a link
    // is.
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return false;
    struct stat st;
    // With flags 0 the link is followed: one to a plain file passes, while a dangling link or one
    // to a folder fails.
    return ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

class OpenFolder
{
public:
    explicit OpenFolder(const QString &folder) : dir_(::opendir(filename::toDisk(folder).constData())) {}
    ~OpenFolder()
    {
        if (dir_)
            ::closedir(dir_);
    }
    // A copy would close the same stream twice.
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;
    DIR *get() const { return dir_; }

private:
    DIR *dir_;
};

} // namespace

FolderCatalogue::FolderCatalogue(const QString &mask, const QLocale &locale)
    : mask_(mask), collator_(locale), names_(collator_, hourglassPosition)
{
}

void FolderCatalogue::applyFolderPath(const QString &path)
{
    if (path.isEmpty() || path == selectedPath())
        return;
    // The slash stays, so "/a.txt" gives "/" and not an empty name.
    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    enter(folder);
    // getcwd gives the resolved path, so another spelling of the same folder, say through a link,
    // compares equal and the list with its selection stays.
    const QString current = currentFolder();
    if (current == folder_)
        return;
    folder_ = current;
    fill();
}

void FolderCatalogue::reread()
{
    fill();
}

QString FolderCatalogue::selectedPath() const
{
    if (selected_ == noEntry)
        return {};
    const QStringView name = names_.at(selected_);
    // The root folder already ends in a slash, which must not be doubled.
    return folder_.endsWith(QLatin1Char('/')) ? folder_ + name.toString() : folder_ + QLatin1Char('/') + name.toString();
}

QString FolderCatalogue::entry(int index) const
{
    return filename::shown(names_.at(index));
}

QStringList FolderCatalogue::entries() const
{
    QStringList shown;
    shown.reserve(entryCount());
    for (int i = 0; i < entryCount(); ++i)
        shown.append(entry(i));
    return shown;
}

void FolderCatalogue::choose(int index)
{
    if (index < 0 || index >= entryCount())
        return;
    selected_ = index;
    emit click();
    // selected_ is read again after click(): if a handler refilled the list, both values are
    // noEntry and no second change() follows the one from fill.
    if (selected_ != reported_) {
        reported_ = selected_;
        emit change();
    }
}

void FolderCatalogue::fill()
{
    // This comes first because it can throw: the old names and selection are then still whole.
    enter(folder_);
    names_ = SortedNames(collator_, hourglassPosition);
    selected_ = noEntry;

    SortedNames names(collator_, hourglassPosition);
    bool hourglass = false;
    auto restoreCursor = qScopeGuard([&] {
        if (hourglass && waitCursor_)
            waitCursor_->restore();
    });
    for (const QString &pattern : mask_.patterns()) {
        // A directory stream runs through once, so each pattern opens its own. A folder that
        // cannot be opened ends the loop, and the signals still go out with what was gathered.
        const OpenFolder dir(folder_);
        if (!dir.get())
            break;
        while (const dirent *entry = ::readdir(dir.get())) {
            const QString name = filename::fromDisk(entry->d_name);
            // a name made on Windows is matched as the user reads it
            const bool foreign = filename::hasForeignPart(name);
            // The name is tested first, which spares a stat for links that do not fit the mask.
            if (!NameMask::matches(pattern, foreign ? filename::shown(name) : name) || !isListable(dir.get(), entry))
                continue;
            if (names.insert(name) && !hourglass && waitCursor_) {
                hourglass = true;
                waitCursor_->showHourglass();
            }
        }
    }
    names.sort();
    names_ = std::move(names);
    // Places in the old list mean nothing in the new one: without this, choosing entry 0 after
    // entry 0 of the old list would give no change().
    reported_ = noEntry;
    emit filled();
    // the cursor is back before the change notification runs its handler
    restoreCursor.dismiss();
    if (hourglass && waitCursor_)
        waitCursor_->restore();
    emit change();
}
