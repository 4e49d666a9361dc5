#include "text/TextRules.h"

#include <gtest/gtest.h>

namespace {

struct LoadCase
{
    const char *name;
    QByteArray file;
    QByteArray pane;
};

class LoadRule : public testing::TestWithParam<LoadCase>
{
};

TEST_P(LoadRule, MakesEveryLineBreakCrLfAndStopsAtZero)
{
    EXPECT_EQ(toPaneText(GetParam().file).text, GetParam().pane);
}

INSTANTIATE_TEST_SUITE_P(Examples, LoadRule,
    testing::Values(
        LoadCase{"LfAlone", "A\nB", "A\r\nB"},
        LoadCase{"CrAlone", "A\rB", "A\r\nB"},
        LoadCase{"CrLf", "A\r\nB", "A\r\nB"},
        LoadCase{"LfThenCr", "A\n\rB", "A\r\n\r\nB"},
        LoadCase{"CrCrLf", "A\r\r\nB", "A\r\n\r\nB"},
        LoadCase{"TrailingLf", "A\n", "A\r\n"},
        LoadCase{"ZeroByte", QByteArray("A\0B", 3), "A"},
        LoadCase{"Empty", "", ""}),
    [](const testing::TestParamInfo<LoadCase> &info) { return info.param.name; });

} // namespace
