/*
 * Checks where a dialog's top left corner goes on a given screen area, with half the spare width
 * to its left and a third of the spare height above.
 */
#include "forms/DialogPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

// Stays outside the unnamed namespace, because GoogleTest finds it through QPoint's own, the
// global one.
void PrintTo(const QPoint &point, std::ostream *out)
{
    *out << '(' << point.x() << ", " << point.y() << ')';
}

namespace {

struct PlacementCase
{
    const char *name;
    QRect screenArea;
    QSize dialog;
    QPoint topLeft;
};

class DialogPlacement : public testing::TestWithParam<PlacementCase>
{
};

TEST_P(DialogPlacement, CentresAcrossWithAThirdOfTheSpareHeightAbove)
{
    EXPECT_EQ(dialogPlacement(GetParam().screenArea, GetParam().dialog), GetParam().topLeft);
}

// UnevenSpare has 499 to spare across and 400 down, giving 249 and 133. The area's origin is
// added: TaskBarAbove is 40 + 300 / 3 = 140. A dialog too large gets no negative offset.
INSTANTIATE_TEST_SUITE_P(Cases, DialogPlacement,
    testing::Values(
        PlacementCase{"Screen", QRect(0, 0, 1024, 768), QSize(424, 168), QPoint(300, 200)},
        // the spare is split downwards when it does not divide evenly
        PlacementCase{"UnevenSpare", QRect(0, 0, 800, 600), QSize(301, 200), QPoint(249, 133)},
        PlacementCase{"TaskBarAbove", QRect(0, 40, 800, 560), QSize(200, 260), QPoint(300, 140)},
        PlacementCase{"SecondScreen", QRect(1920, -200, 1280, 1024), QSize(480, 424), QPoint(2320, 0)},
        PlacementCase{"ExactFit", QRect(10, 20, 300, 200), QSize(300, 200), QPoint(10, 20)},
        PlacementCase{"LargerThanTheScreen", QRect(0, 0, 640, 480), QSize(700, 500), QPoint(0, 0)},
        PlacementCase{"TallerOnly", QRect(0, 0, 640, 480), QSize(240, 500), QPoint(200, 0)}),
    [](const testing::TestParamInfo<PlacementCase> &info) { return info.param.name; });

} // namespace
