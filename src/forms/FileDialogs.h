#pragma once

#include "viewer/FileDialog.h"

#include <QStringList>

class QWidget;

// A file dialog that remembers, while the program runs, the file and the
// file type confirmed at its last use. Qt's own dialog widget is used on
// every desktop, as a native one may refuse a name that does not exist.
class RememberingFileDialog : public FileDialog
{
public:
    std::optional<QString> run() override;

protected:
    RememberingFileDialog(QWidget *owner, bool forSaving, QString title, QStringList fileTypes);

private:
    QWidget *owner_;
    bool forSaving_;
    QString title_;
    QStringList fileTypes_;
    QString lastFile_;
    QString lastFileType_;
};

// Asks for the name of a new file. It does not warn about an existing file:
// the command refuses such a file itself.
class TSaveDialog final : public RememberingFileDialog
{
public:
    explicit TSaveDialog(QWidget *owner);
};

// Asks for a file to add to. It accepts a name that does not exist: the
// command tells the user itself.
class TOpenDialog final : public RememberingFileDialog
{
public:
    explicit TOpenDialog(QWidget *owner);
};
