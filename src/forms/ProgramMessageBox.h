#pragma once

#include "viewer/MessageBox.h"

class QWidget;

// Shows the message box and waits until the user has closed it; meanwhile
// the program's windows take no input.
class ProgramMessageBox final : public MessageBox
{
public:
    void show(const QString &text) override;

    // The window the box belongs to and stays above.
    void belongTo(const QWidget *window) { window_ = window; }

private:
    const QWidget *window_ = nullptr;
};
