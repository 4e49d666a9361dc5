/*
 * Computes where a modal dialog goes and ties a dialog to its window. Both steps act before the
 * dialog is shown.
 */
#include "forms/DialogPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QWindow>

#include <algorithm>

QPoint dialogPlacement(const QRect &screenArea, const QSize &dialogSize)
{
    // A 400 by 300 dialog on a 1000 by 900 area goes 300 across and 200 down.
    const int spareWidth = std::max(0, screenArea.width() - dialogSize.width());
    const int spareHeight = std::max(0, screenArea.height() - dialogSize.height());
    return screenArea.topLeft() + QPoint(spareWidth / 2, spareHeight / 3);
}

QScreen *screenOfActiveWindow()
{
    const QWidget *active = QApplication::activeWindow();
    return active ? active->screen() : QGuiApplication::primaryScreen();
}

void keepAbove(QWidget &dialog, const QWidget *window)
{
    if (!window)
        return;
    dialog.winId(); // gives the dialog its window, before it is shown
    dialog.windowHandle()->setTransientParent(window->windowHandle());
}

void placeModalDialog(QDialog &dialog)
{
    const QScreen *screen = screenOfActiveWindow();
    // A size set explicitly is kept; otherwise the dialog takes its fitting size now, since the
    // placement is computed from it.
    if (!dialog.testAttribute(Qt::WA_Resized))
        dialog.adjustSize();
    // the window manager's frame is not known before the dialog shows
    dialog.move(dialogPlacement(screen->availableGeometry(), dialog.size()));
    dialog.setWindowModality(Qt::ApplicationModal);
}
