#include "forms/RememberingFileDialog.h"

#include <QDir>
#include <QFileDialog>

RememberingFileDialog::RememberingFileDialog(FileDialogSettings settings)
    : settings_(std::move(settings))
{
}

std::optional<QString> RememberingFileDialog::run()
{
    QFileDialog dialog(nullptr, settings_.title);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite
                      | QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(settings_.forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setNameFilters(settings_.fileTypes);
    if (lastFile_.isEmpty()) {
        dialog.setDirectory(QDir::currentPath());
    } else {
        dialog.selectFile(lastFile_);
        dialog.selectNameFilter(lastFileType_);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    lastFile_ = dialog.selectedFiles().constFirst();
    lastFileType_ = dialog.selectedNameFilter();
    return lastFile_;
}

FileDialogSettings saveDialogSettings()
{
    return {.forSaving = true,
            .title = QString(),
            .fileTypes = {QStringLiteral("Pliki tekstowe (*.TXT) (*.txt)"), QStringLiteral("Dowolne pliki (*.*) (*)")}};
}

FileDialogSettings openDialogSettings()
{
    return {.forSaving = false,
            .title = QStringLiteral("Otwarcie pliku dla dodania tekstu"),
            .fileTypes = {QStringLiteral("Plik tekstowy (*.txt)")}};
}
