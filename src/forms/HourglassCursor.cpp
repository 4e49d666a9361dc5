/*
 * Works on Qt's stack of override cursors, so each showHourglass() needs its own restore().
 */
#include "forms/HourglassCursor.h"

#include <QApplication>
#include <QCursor>

void HourglassCursor::showHourglass()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void HourglassCursor::restore()
{
    QApplication::restoreOverrideCursor();
}
