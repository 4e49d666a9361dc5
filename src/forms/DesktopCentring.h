#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top-left corner that centres a window of this size, frame and title
// bar included, on the desktop: each half with the remainder dropped, never
// left of or above the desktop.
QPoint desktopCentred(const QRect &desktop, const QSize &framed);

// Centres the window on the desktop of all screens together. Call it before
// the window is first shown. An X11 window learns its frame only once the
// window manager has framed it, so it is centred again then.
void centreOnDesktop(QWidget *window);
