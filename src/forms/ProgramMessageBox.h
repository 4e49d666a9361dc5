#pragma once

#include "viewer/MessageBox.h"

// Shows the message box and waits until the user has closed it; meanwhile
// the program's windows take no input.
class ProgramMessageBox final : public MessageBox
{
public:
    void show(const QString &text) override;
};
