/*
 * Reads a folder with the POSIX directory calls, passes its names through the mask, sorts them and
 * reports the outcome by signals. applyFolderPath() changes the folder while reread() keeps it,
 * and both end in fill(), which replaces the entries and drops the selection. choose() then sets
 * the selection by its index in that list.
 */
#include "folder/FolderCatalogue.h"

#include "folder/InOutError.h"
#include "folder/SortedNames.h"
#include "folder/WaitCursor.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStringDecoder>

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void enter(const QString &folder)
{
    if (::chdir(QFile::encodeName(folder).constData()) != 0)
        throw EInOutError(EInOutError::codeOf(errno));
}

// A plain file, or a link to one. Hidden files (a leading dot) are not.
bool isListable(DIR *dir, const dirent *entry)
{
    if (entry->d_name[0] == '.')
        return false;
    if (entry->d_type == DT_REG)
        return true;
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return false;
    // fstatat() with no flags follows a link, so a link to a plain file passes, while a broken
    // link or one to a folder is left out.
    struct stat st;
    return ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

class OpenFolder
{
public:
    explicit OpenFolder(const QString &folder) : dir_(::opendir(QFile::encodeName(folder).constData())) {}
    ~OpenFolder()
    {
        if (dir_)
            ::closedir(dir_);
    }
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;
    DIR *get() const { return dir_; }

private:
    DIR *dir_;
};

} // namespace

FolderCatalogue::FolderCatalogue(const QString &mask, const QLocale &locale)
    : mask_(mask), collator_(locale)
{
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

void FolderCatalogue::applyFolderPath(const QString &path)
{
    if (path.isEmpty() || path == selectedPath())
        return;
    // Keeps all up to the last "/": "/a/b.txt" gives "/a/". Without a slash the folder is empty,
    // and entering it throws.
    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    enter(folder);
    // Qt reports the folder just entered without a trailing slash, so two spellings of one folder
    // compare equal and the list is not filled again.
    const QString current = QDir::currentPath();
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
    const QString &name = entries_.at(selected_);
    return folder_.endsWith(QLatin1Char('/')) ? folder_ + name : folder_ + QLatin1Char('/') + name;
}

void FolderCatalogue::choose(int index)
{
    if (index < 0 || index >= entries_.size())
        return;
    selected_ = index;
    emit click();
    // A second choice of the same index sends click() alone.
    if (selected_ != reported_) {
        reported_ = selected_;
        emit change();
    }
}

void FolderCatalogue::fill()
{
    // Entering comes first: if it throws, the old entries and selection are still whole.
    enter(folder_);
    entries_.clear();
    selected_ = noEntry;

    SortedNames names(collator_, hourglassPosition);
    bool hourglass = false;
    // Puts the cursor back if an exception leaves the loop below; the normal path dismisses this
    // guard and restores the cursor itself.
    auto restoreCursor = qScopeGuard([&] {
        if (hourglass && waitCursor_)
            waitCursor_->restore();
    });
    // The folder is read once for each pattern, so a name that fits two patterns is entered twice.
    for (const QString &pattern : mask_.patterns()) {
        const OpenFolder dir(folder_);
        if (!dir.get())
            break;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        while (const dirent *entry = ::readdir(dir.get())) {
            const QString name = utf8(entry->d_name);
            // a name that is not UTF-8 has no faithful QString: leaving it
            // out is safer than listing a name that leads to another file
            if (utf8.hasError()) {
                utf8.resetState();
                continue;
            }
            if (!NameMask::matches(pattern, name) || !isListable(dir.get(), entry))
                continue;
            if (names.insert(name) && !hourglass && waitCursor_) {
                hourglass = true;
                waitCursor_->showHourglass();
            }
        }
    }
    entries_ = names.toList();
    // Forgetting the reported entry makes the next choose() send change() even for the index
    // reported before the filling.
    reported_ = noEntry;
    emit filled();
    // the cursor is back before the change notification runs its handler
    restoreCursor.dismiss();
    if (hourglass && waitCursor_)
        waitCursor_->restore();
    emit change();
}
