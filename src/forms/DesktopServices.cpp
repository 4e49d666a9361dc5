/*
 * Holds the desktop services and hands them to the main window together; belongTo() follows once
 * that window exists.
 */
#include "forms/DesktopServices.h"

DesktopServices::DesktopServices()
    : SaveDialog1(saveDialogSettings()), OpenDialog1(openDialogSettings())
{
}

void DesktopServices::belongTo(const QWidget *window)
{
    SaveDialog1.belongTo(window);
    OpenDialog1.belongTo(window);
    FontDialog1.belongTo(window);
    messages_.belongTo(window);
}

Form1Services DesktopServices::forMainWindow()
{
    return {SaveDialog1, OpenDialog1, FontDialog1, messages_, clipboard_, application_};
}
