#pragma once

#include <QRect>
#include <QString>

// What is wrong with where a dialog stands on a screen's area, empty when it
// stands where dialogs belong: centred across, with half as much room above
// it as below. Read from the rectangles the window system reports (the frame
// and the client area within it), never from the program's own placement
// rule. The dialog is placed before its frame is known, so the frame may
// shift it by as much as the frame adds.
inline QString dialogPlaceFault(const QRect &frame, const QRect &client, const QRect &area)
{
    const int left = frame.left() - area.left();
    const int right = area.right() - frame.right();
    const int above = frame.top() - area.top();
    const int below = area.bottom() - frame.bottom();
    const int frameWidth = frame.width() - client.width();
    const int frameHeight = frame.height() - client.height();
    if (left < 0 || right < 0 || above < 0 || below < 0)
        return QStringLiteral("not within the screen");
    // an odd spare leaves a pixel, or two below, to one side
    if (qAbs(left - right) > 1 + frameWidth)
        return QStringLiteral("%1 pixels room left, %2 right").arg(left).arg(right);
    if (qAbs(2 * above - below) > 2 + 3 * frameHeight)
        return QStringLiteral("%1 pixels room above, %2 below").arg(above).arg(below);
    return {};
}
