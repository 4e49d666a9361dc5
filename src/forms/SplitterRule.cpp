/*
 * Caps the dragged width before the snap to 0, so a 60 pixel client area, whose widest is 26,
 * always gives 0.
 */
#include "forms/SplitterRule.h"

namespace {

constexpr int leastPanelWidth = 30;
constexpr int leastViewerWidth = 30;

} // namespace

int proposedPanelWidth(int startWidth, int pointerMovement, int clientWidth)
{
    const int widest = clientWidth - leastViewerWidth - splitterWidth;
    int width = startWidth + pointerMovement;
    if (width > widest)
        width = widest;
    return width <= leastPanelWidth ? 0 : width;
}
