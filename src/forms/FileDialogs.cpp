/*
 * Builds a new QFileDialog for each run and keeps only the confirmed file and file type between
 * runs. The two subclasses supply just the mode, title and file types.
 */
#include "forms/FileDialogs.h"

#include <QDir>
#include <QFileDialog>

RememberingFileDialog::RememberingFileDialog(QWidget *owner, bool forSaving, QString title, QStringList fileTypes)
    : owner_(owner), forSaving_(forSaving), title_(std::move(title)), fileTypes_(std::move(fileTypes))
{
}

std::optional<QString> RememberingFileDialog::run()
{
    QFileDialog dialog(owner_, title_);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite
                      | QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(forSaving_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets the user confirm a name that does not exist, for opening as well as saving.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setNameFilters(fileTypes_);
    // Until a file has been confirmed the dialog starts in the process's current folder; after
    // that it starts at the last file, with its file type chosen.
    if (lastFile_.isEmpty()) {
        dialog.setDirectory(QDir::currentPath());
    } else {
        dialog.selectFile(lastFile_);
        dialog.selectNameFilter(lastFileType_);
    }
    // Cancelling returns before the two assignments below, so the earlier choice stays remembered.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    lastFile_ = dialog.selectedFiles().constFirst();
    lastFileType_ = dialog.selectedNameFilter();
    return lastFile_;
}

TSaveDialog::TSaveDialog(QWidget *owner)
    : RememberingFileDialog(owner, true, QString(),
                            {QStringLiteral("Pliki tekstowe (*.TXT) (*.txt)"), QStringLiteral("Dowolne pliki (*.*) (*)")})
{
}

TOpenDialog::TOpenDialog(QWidget *owner)
    : RememberingFileDialog(owner, false, QStringLiteral("Otwarcie pliku dla dodania tekstu"),
                            {QStringLiteral("Plik tekstowy (*.txt)")})
{
}
