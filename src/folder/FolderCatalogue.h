#pragma once

#include "folder/NameCollator.h"
#include "folder/NameMask.h"
#include "folder/SortedNames.h"

#include <QObject>
#include <QStringList>

class WaitCursor;

// The text files of one folder, in the user's alphabetical order, with the
// user's single choice among them. It tells of that choice as the file list
// does: click() on every choice, then change() when the chosen entry is
// another than the one reported last. It also keeps the process's current
// folder on its folder.
class FolderCatalogue : public QObject
{
    Q_OBJECT

public:
    static constexpr int noEntry = -1;
    // Landing a name at this place of the list shows the hourglass.
    static constexpr int hourglassPosition = 100;

    explicit FolderCatalogue(const QString &mask = QStringLiteral("*.txt"), const QLocale &locale = QLocale());

    void setWaitCursor(WaitCursor *cursor) { waitCursor_ = cursor; }

    // Makes the folder of path (which ends in "/") the list's folder and the
    // current folder, and fills the list from it. Throws EInOutError.
    void applyFolderPath(const QString &path);

    // Fills the list again from its folder. Throws EInOutError.
    void reread();

    QString folder() const { return folder_; }
    int entryCount() const { return int(names_.size()); }
    // An entry's name as the user reads it (filename::shown).
    QString entry(int index) const;
    QStringList entries() const;
    int selectedIndex() const { return selected_; }

    // The folder and the selected entry's name, or empty.
    QString selectedPath() const;

    // The user clicked an entry, or moved the selection to it with a key.
    void choose(int index);

signals:
    // The entries were replaced and nothing is selected.
    void filled();
    void click();
    void change();

private:
    void fill();

    NameMask mask_;
    NameCollator collator_;
    WaitCursor *waitCursor_ = nullptr;
    QString folder_;
    // the names as held on disk (filename::fromDisk)
    SortedNames names_;
    int selected_ = noEntry;
    int reported_ = noEntry;
};
