/*
 * Makes a new modal dialog per message, tied to the window before exec() blocks.
 */
#include "forms/ProgramMessageBox.h"

#include "forms/DialogPlacement.h"
#include "forms/MessageDialog.h"

void ProgramMessageBox::show(const QString &text)
{
    MessageDialog box(text);
    keepAbove(box, window_);
    box.exec();
}
