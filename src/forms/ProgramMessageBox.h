#pragma once

#include "viewer/MessageBox.h"

// The program's own message box: its title as the caption, no icon, one
// "OK" button that Enter and Esc both press.
class ProgramMessageBox final : public MessageBox
{
public:
    void show(const QString &text) override;
};
