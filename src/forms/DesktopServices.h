#pragma once

#include "forms/ApplicationExit.h"
#include "forms/ProgramMessageBox.h"
#include "forms/RememberingFileDialog.h"
#include "forms/RememberingFontDialog.h"
#include "forms/SystemClipboard.h"
#include "viewer/Form1Services.h"

// The desktop's dialogs, boxes and clipboard that the main window uses,
// alive as long as the program runs so the dialogs remember their choices.
class DesktopServices final
{
public:
    DesktopServices();

    Form1Services forMainWindow();

    // The window the dialogs and boxes belong to and stay above.
    void belongTo(const QWidget *window);

private:
    RememberingFileDialog SaveDialog1;
    RememberingFileDialog OpenDialog1;
    RememberingFontDialog FontDialog1;
    ProgramMessageBox messages_;
    SystemClipboard clipboard_;
    ApplicationExit application_;
};
