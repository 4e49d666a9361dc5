/*
 * Checks two pieces of window arithmetic against tables of numbers: the width that a dragged
 * splitter gives the left panel, and the corner that centres a framed window on the desktop. The
 * tests pass in plain sizes and open no window.
 */
#include "forms/DesktopCentring.h"
#include "forms/SplitterRule.h"

#include <gtest/gtest.h>

struct SplitterCase
{
    const char *name;
    int startWidth;
    int movement;
    int clientWidth;
    int proposed;
};

class SplitterRule : public testing::TestWithParam<SplitterCase>
{
};

TEST_P(SplitterRule, ProposesTheLeftPanelsWidth)
{
    const SplitterCase &c = GetParam();
    EXPECT_EQ(proposedPanelWidth(c.startWidth, c.movement, c.clientWidth), c.proposed);
}

// The width is the start plus the movement, within limits: 185 - 154 = 31 stands, 185 - 155 = 30
// snaps to 0, and 185 + 1000 stops at 654, which is 34 less than the client width.
INSTANTIATE_TEST_SUITE_P(Drags, SplitterRule, testing::Values(
    SplitterCase{"NoMovement", 185, 0, 688, 185},
    SplitterCase{"Narrower", 185, -100, 688, 85},
    SplitterCase{"Wider", 185, 200, 688, 385},
    SplitterCase{"JustAboveTheLeast", 185, -154, 688, 31},
    SplitterCase{"TheLeastSnapsShut", 185, -155, 688, 0},
    SplitterCase{"PastTheLeftEdgeSnapsShut", 185, -400, 688, 0},
    SplitterCase{"StopsWhereTheViewerIs30Wide", 185, 1000, 688, 654},
    SplitterCase{"OpensAShutPanel", 0, 120, 688, 120},
    SplitterCase{"ShutPanelNudgedStaysShut", 0, 30, 688, 0},
    SplitterCase{"WindowTooNarrowForAnyPanel", 185, 0, 60, 0}),
    [](const testing::TestParamInfo<SplitterCase> &info) { return info.param.name; });

struct CentringCase
{
    const char *name;
    QRect desktop;
    QSize framed;
    QPoint corner;
};

class DesktopCentre : public testing::TestWithParam<CentringCase>
{
};

TEST_P(DesktopCentre, PlacesTheFramedWindow)
{
    const CentringCase &c = GetParam();
    EXPECT_EQ(desktopCentred(c.desktop, c.framed), c.corner);
}

// Half of the free space goes before the window, without its remainder: (1280 - 691) / 2 gives
// 294. The desktop's own edge counts too, -1920 + (3840 - 690) / 2 = -345, and a window too large
// goes to 0, 0 instead of -25, -10.
INSTANTIATE_TEST_SUITE_P(Desktops, DesktopCentre, testing::Values(
    CentringCase{"Even", QRect(0, 0, 1280, 1024), QSize(690, 478), QPoint(295, 273)},
    CentringCase{"RemainderDropped", QRect(0, 0, 1280, 1024), QSize(691, 479), QPoint(294, 272)},
    CentringCase{"TwoScreensSideBySide", QRect(0, 0, 3840, 1080), QSize(690, 478), QPoint(1575, 301)},
    CentringCase{"ScreenLeftOfThePrimary", QRect(-1920, 0, 3840, 1080), QSize(690, 478), QPoint(-345, 301)},
    CentringCase{"LargerThanTheDesktop", QRect(0, 0, 640, 480), QSize(690, 500), QPoint(0, 0)}),
    [](const testing::TestParamInfo<CentringCase> &info) { return info.param.name; });
