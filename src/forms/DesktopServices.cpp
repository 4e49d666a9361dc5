#include "forms/DesktopServices.h"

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

void ApplicationExit::terminate()
{
    QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}
