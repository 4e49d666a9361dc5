#pragma once

#include <QPoint>
#include <QRect>

// Where the top-left corner of a window's frame goes when the window moves
// from one monitor onto another: at the same offset from the new monitor's
// top-left corner as from the old one's, moved back inside the new monitor
// where it would stick out. A window larger than the monitor starts at its
// top-left edge, so its title bar stays in reach.
QPoint placedOnMonitor(const QRect &frame, const QRect &fromMonitor, const QRect &toMonitor);
