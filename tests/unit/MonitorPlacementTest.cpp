/*
 * Checks where a window frame lands when it is moved from one monitor to another. Each case gives
 * placedOnMonitor the frame and both monitors' rectangles, and names the expected top left corner;
 * the frame's size is not part of the result.
 */
#include "forms/MonitorPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

// defined beside the dialog placement's test
void PrintTo(const QPoint &point, std::ostream *out);

namespace {

struct MonitorCase
{
    const char *name;
    QRect frame;
    QRect fromMonitor;
    QRect toMonitor;
    QPoint topLeft;
};

class MonitorPlacement : public testing::TestWithParam<MonitorCase>
{
};

TEST_P(MonitorPlacement, KeepsTheOffsetFromTheCornerInsideTheNewMonitor)
{
    const MonitorCase &given = GetParam();
    EXPECT_EQ(placedOnMonitor(given.frame, given.fromMonitor, given.toMonitor), given.topLeft);
}

// Monitor used as either source or target. KeptInsideRightAndBottom shows the clamping: the offset
// (1300, 700) would give (3220, 700), but the last fitting corner is 1920 + 800 - 563 = 2157 and
// 600 - 316 = 284. A frame too large to fit starts at the monitor's own corner.
const QRect left(0, 0, 1280, 800);

INSTANTIATE_TEST_SUITE_P(Cases, MonitorPlacement,
    testing::Values(
        MonitorCase{"SameOffsetToTheRight", QRect(100, 50, 563, 316), left, QRect(1280, 0, 1920, 1080), QPoint(1380, 50)},
        MonitorCase{"SameOffsetToTheLeft", QRect(1380, 50, 563, 316), QRect(1280, 0, 1920, 1080), left, QPoint(100, 50)},
        MonitorCase{"MonitorAboveLeftOfTheOrigin", QRect(20, 30, 563, 316), left, QRect(-1024, -768, 1024, 768), QPoint(-1004, -738)},
        // a place near the far corner of a large monitor does not fit a small one
        MonitorCase{"KeptInsideRightAndBottom", QRect(1300, 700, 563, 316), QRect(0, 0, 1920, 1080), QRect(1920, 0, 800, 600), QPoint(2157, 284)},
        MonitorCase{"PartlyOffItsOwnMonitor", QRect(-40, -10, 563, 316), left, QRect(1280, 0, 1280, 800), QPoint(1280, 0)},
        MonitorCase{"ExactFit", QRect(10, 20, 600, 400), left, QRect(1280, 100, 600, 400), QPoint(1280, 100)},
        MonitorCase{"LargerThanTheMonitor", QRect(10, 20, 700, 500), left, QRect(1280, 0, 640, 480), QPoint(1280, 0)}),
    [](const testing::TestParamInfo<MonitorCase> &info) { return info.param.name; });

} // namespace
