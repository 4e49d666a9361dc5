/*
 * Carries a window's offset over to another monitor, then limits each axis on its own.
 */
#include "forms/MonitorPlacement.h"

#include <algorithm>

namespace {

int keptInside(int start, int length, int areaStart, int areaLength)
{
    // The outer max lets the start edge win: in an area from 0 to 1000, start 900 with length 300
    // gives 700, but length 1200 gives 0.
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

} // namespace

QPoint placedOnMonitor(const QRect &frame, const QRect &fromMonitor, const QRect &toMonitor)
{
    const QPoint wanted = toMonitor.topLeft() + (frame.topLeft() - fromMonitor.topLeft());
    return {keptInside(wanted.x(), frame.width(), toMonitor.x(), toMonitor.width()),
            keptInside(wanted.y(), frame.height(), toMonitor.y(), toMonitor.height())};
}
