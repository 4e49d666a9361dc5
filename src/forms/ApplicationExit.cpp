/*
 * Queues the exit on the event loop, so terminate() itself returns first.
 */
#include "forms/ApplicationExit.h"

#include <QCoreApplication>

void ApplicationExit::terminate()
{
    QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}
