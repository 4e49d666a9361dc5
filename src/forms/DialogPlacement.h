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

// Makes the dialog or box a window of the one it belongs to, kept above it
// while it is open: a Wayland compositor keeps a window above another only
// when told. Qt's active window cannot tell which one that is, since Wayland
// activates a window again only some time after a dialog over it has closed;
// a widget parent would centre a box over the window instead of on its
// screen. A window not shown yet, as at an error of start-up, owns nothing.
void keepAbove(QWidget &dialog, const QWidget *window);

// Places the dialog so on the screen of the active window (the primary one
// when no window is active) and keeps every other window from input while
// it is open. Called before the dialog is shown, so Qt leaves it there.
void placeModalDialog(QDialog &dialog);
