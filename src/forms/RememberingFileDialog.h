#pragma once

#include "viewer/FileDialog.h"

#include <QList>
#include <QString>

class QWidget;

// One entry of a file dialog's list of types: the name the user sees and
// the pattern of the files it lists.
struct FileType
{
    QString name;
    QString pattern;
};

// What tells one file dialog of the main window from the other.
struct FileDialogSettings
{
    bool forSaving = false;
    QString title;
    QList<FileType> fileTypes;
};

// A file dialog that remembers, while the program runs, the file and the
// file type confirmed at its last use. Qt's own dialog widget is used on
// every desktop, as a native one may refuse a name that does not exist.
// It asks nothing more: the save dialog does not warn about an existing
// file and the open dialog takes a missing one, since the commands check.
class RememberingFileDialog final : public FileDialog
{
public:
    explicit RememberingFileDialog(FileDialogSettings settings);

    // The window the dialog belongs to and stays above.
    void belongTo(const QWidget *window) { window_ = window; }

    std::optional<QString> run(const QString &startFolder) override;

private:
    const QWidget *window_ = nullptr;
    FileDialogSettings settings_;
    QString lastFile_;
    qsizetype lastFileType_ = 0;
};

// The save dialog asks for the name of a new file, the open dialog for a file
// to add to.
FileDialogSettings saveDialogSettings();
FileDialogSettings openDialogSettings();
