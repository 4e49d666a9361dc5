/*
 * Makes an edit that did not happen audible to the user.
 */
#include "text/view/Entering.h"

#include <QApplication>

void beepUnless(bool done)
{
    if (!done)
        QApplication::beep();
}
