/*
 * Runs a newly built Qt file dialog at each call and carries the last confirmed file and type over
 * in members. Each run sets up the filters, restores the remembered choice, places the dialog and
 * waits; only a confirmed choice is stored for the next run.
 */
#include "forms/RememberingFileDialog.h"

#include "forms/DialogPlacement.h"

#include <QFileDialog>

namespace {

// Gives Qt's filter form: "Plik tekstowy" and "*.txt" become "Plik tekstowy (*.txt)".
QString filterOf(const FileType &type)
{
    return type.name + QStringLiteral(" (") + type.pattern + QLatin1Char(')');
}

// Qt 6.4 names the chosen type as its list shows it, later versions by its
// whole filter.
qsizetype indexOfChosen(const QList<FileType> &types, const QString &chosen)
{
    for (qsizetype i = 0; i < types.size(); ++i) {
        if (chosen == types.at(i).name || chosen == filterOf(types.at(i)))
            return i;
    }
    // An unrecognised name falls back to the first type, which keeps the remembered index valid
    // for the next run.
    return 0;
}

} // namespace

RememberingFileDialog::RememberingFileDialog(FileDialogSettings settings)
    : settings_(std::move(settings))
{
}

std::optional<QString> RememberingFileDialog::run(const QString &startFolder)
{
    QFileDialog dialog(nullptr, settings_.title);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite
                      | QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(settings_.forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets this one: "notes" comes back as "notes.txt".
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    QStringList filters;
    for (const FileType &type : settings_.fileTypes)
        filters.append(filterOf(type));
    // The list must hold at least one type, since the remembered index starts at 0 and is looked
    // up unchecked.
    dialog.setNameFilters(filters);
    // the type first: choosing it would give the remembered name its pattern's extension
    dialog.selectNameFilter(filters.at(lastFileType_));
    // The start folder counts only until a file has been confirmed; after that the remembered path
    // brings its own folder.
    if (lastFile_.isEmpty())
        dialog.setDirectory(startFolder);
    else
        dialog.selectFile(lastFile_);
    placeModalDialog(dialog);
    keepAbove(dialog, window_);
    // Cancelling leaves before the members are touched, so the earlier file and type stay
    // remembered.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    lastFile_ = dialog.selectedFiles().constFirst();
    lastFileType_ = indexOfChosen(settings_.fileTypes, dialog.selectedNameFilter());
    return lastFile_;
}

FileDialogSettings saveDialogSettings()
{
    return {.forSaving = true,
            .title = QString(),
            .fileTypes = {{QStringLiteral("Pliki tekstowe (*.TXT)"), QStringLiteral("*.txt")},
                          {QStringLiteral("Dowolne pliki (*.*)"), QStringLiteral("*")}}};
}

FileDialogSettings openDialogSettings()
{
    return {.forSaving = false,
            .title = QStringLiteral("Otwarcie pliku dla dodania tekstu"),
            .fileTypes = {{QStringLiteral("Plik tekstowy"), QStringLiteral("*.txt")}}};
}
