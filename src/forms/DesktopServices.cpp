#include "forms/DesktopServices.h"

DesktopServices::DesktopServices()
    : SaveDialog1(saveDialogSettings()), OpenDialog1(openDialogSettings())
{
}

Form1Services DesktopServices::forMainWindow()
{
    return {SaveDialog1, OpenDialog1, FontDialog1, messages_, clipboard_, application_};
}
