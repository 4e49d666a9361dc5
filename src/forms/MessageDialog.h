#pragma once

#include <QDialog>

class MessageText;
class QPushButton;

// The program's message box: the program's title as its caption, no icon,
// the text exactly as given and whole, in lines no wider than half the
// screen, and one "OK" button that Enter, Esc and Space all press.
// QMessageBox breaks lines at its own widths and guesses rich text.
class MessageDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit MessageDialog(const QString &text);

    MessageText *textLabel;
    QPushButton *okButton;
};
