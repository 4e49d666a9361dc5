#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QDialog;
class QScreen;
class QWidget;

// Where a dialog's top-left corner goes on a screen's area: centred across,
// with a third of the spare height above it and two thirds below. A dialog
// larger than the area starts at its edge, so its title bar stays in reach.
QPoint dialogPlacement(const QRect &screenArea, const QSize &dialogSize);

// The screen of the window the user works in, where dialogs and boxes
// belong: the primary one when no window of the program is active.
QScreen *screenOfActiveWindow();

// Makes the dialog or box a window of the active one, kept above it while it
// is open: a Wayland compositor keeps a window above another only when told.
// A widget parent would centre a box over that window instead of on its
// screen. Before the main window shows, no window is active and none owns it.
void keepAboveActiveWindow(QWidget &dialog);

// Places the dialog so on the screen of the active window (the primary one
// when no window is active) and keeps every other window from input while
// it is open, above the active window. Called before the dialog is shown, so
// Qt leaves it there.
void placeModalDialog(QDialog &dialog);
