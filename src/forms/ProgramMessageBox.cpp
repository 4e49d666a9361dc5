#include "forms/ProgramMessageBox.h"

#include "forms/MessageDialog.h"

void ProgramMessageBox::show(const QString &text)
{
    MessageDialog box(text);
    box.exec();
}
