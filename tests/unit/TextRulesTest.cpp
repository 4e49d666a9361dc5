/*
 * Checks two text conversions against tables of bytes: toPaneText, which gives a file's bytes CrLf
 * line breaks and splits them at the first zero byte, and withLineAppended, which adds a line at
 * the end of a text. Each row carries a name, the input and the expected bytes, so a new case is
 * one more row. The last test feeds the append rule its own results, which no single row does.
 */
#include "support/QtPrinters.h"
#include "text/rules/TextRules.h"

#include <gtest/gtest.h>

namespace {

struct LoadCase
{
    // Becomes part of the test's name, so it must be unique within the table and hold only
    // letters, digits and underscores.
    const char *name;
    QByteArray file;
    QByteArray pane;
    // what the pane does not show but a save to the same file puts back
    QByteArray fromZero;
};

class LoadRule : public testing::TestWithParam<LoadCase>
{
};

// The same whether the rule reads the bytes or takes them over.
TEST_P(LoadRule, MakesEveryLineBreakCrLfAndStopsAtZero)
{
    // GetParam() gives a const row, so this call cannot take the bytes over; the copy made below
    // is a temporary, which it can.
    const PaneTextOfFile read = toPaneText(GetParam().file);
    EXPECT_EQ(read.text, GetParam().pane);
    EXPECT_EQ(read.fromZero, GetParam().fromZero);
    const PaneTextOfFile taken = toPaneText(QByteArray(GetParam().file));
    EXPECT_EQ(taken.text, GetParam().pane);
    EXPECT_EQ(taken.fromZero, GetParam().fromZero);
}

// A QByteArray made from a bare literal ends at the first zero, so rows with a zero inside also
// pass the length: "A\0B" needs the 3 to keep its B.
INSTANTIATE_TEST_SUITE_P(Examples, LoadRule,
    testing::Values(
        LoadCase{"LfAlone", "A\nB", "A\r\nB", ""},
        LoadCase{"CrAlone", "A\rB", "A\r\nB", ""},
        LoadCase{"CrLf", "A\r\nB", "A\r\nB", ""},
        LoadCase{"LfThenCr", "A\n\rB", "A\r\n\r\nB", ""},
        LoadCase{"CrCrLf", "A\r\r\nB", "A\r\n\r\nB", ""},
        LoadCase{"TrailingLf", "A\n", "A\r\n", ""},
        LoadCase{"TrailingCr", "A\r", "A\r\n", ""},
        LoadCase{"TrailingCrLf", "A\r\n", "A\r\n", ""},
        LoadCase{"LineBreaksOnly", "\n\r\r\n", "\r\n\r\n\r\n", ""},
        LoadCase{"ZeroByte", QByteArray("A\0B", 3), "A", QByteArray("\0B", 2)},
        // the kept bytes are the file's own: later zeros and bare LFs stay
        LoadCase{"KeptBytesUnconverted", QByteArray("A\nB\0C\nD\0", 8), "A\r\nB", QByteArray("\0C\nD\0", 5)},
        LoadCase{"CrBeforeZero", QByteArray("A\r\0\nB", 5), "A\r\n", QByteArray("\0\nB", 3)},
        LoadCase{"ZeroFirst", QByteArray("\0AB", 3), "", QByteArray("\0AB", 3)},
        LoadCase{"OtherBytesPass", "\xEF\xBB\xBF\tA\x1A\xFF", "\xEF\xBB\xBF\tA\x1A\xFF", ""},
        LoadCase{"Empty", "", "", ""},
        // longer than the bytes checked at once: the last few are checked alone
        LoadCase{"LongPaneText", "Pierwszy wiersz\r\ndrugi wiersz\r\n", "Pierwszy wiersz\r\ndrugi wiersz\r\n", ""},
        LoadCase{"LoneCrNearTheEndOfALongText", "Pierwszy wiersz\r\ndrugi\rB", "Pierwszy wiersz\r\ndrugi\r\nB", ""},
        LoadCase{"LoneLfNearTheEndOfALongText", "Pierwszy wiersz\r\ndrugi\nB", "Pierwszy wiersz\r\ndrugi\r\nB", ""}),
    [](const testing::TestParamInfo<LoadCase> &info) { return info.param.name; });

struct AppendCase
{
    const char *name;
    QByteArray text;
    QByteArray line;
    QByteArray result;
};

class AppendRule : public testing::TestWithParam<AppendCase>
{
};

TEST_P(AppendRule, AddsTheLineAsNewLastLine)
{
    EXPECT_EQ(withLineAppended(GetParam().text, GetParam().line), GetParam().result);
}

// The text keeps its way of ending: "A" has no final line break and gets none after the new line,
// while "A\r\n" does. An empty text counts as one that ends with a line break.
INSTANTIATE_TEST_SUITE_P(Examples, AppendRule,
    testing::Values(
        AppendCase{"ToEmpty", "", "X\r\nY", "X\r\nY\r\n"},
        AppendCase{"ToTextWithoutLineBreak", "A", "X\r\nY", "A\r\nX\r\nY"},
        AppendCase{"ToTextEndingWithLineBreak", "A\r\n", "X\r\nY", "A\r\nX\r\nY\r\n"},
        AppendCase{"LineWithOwnLineBreak", "A\r\n", "X\r\n", "A\r\nX\r\n\r\n"},
        AppendCase{"ToEmptyLastLine", "A\r\n\r\n", "X", "A\r\n\r\nX\r\n"},
        AppendCase{"LineBreakAsLine", "A", "\r\n", "A\r\n\r\n"}),
    [](const testing::TestParamInfo<AppendCase> &info) { return info.param.name; });

// From the second call on the text ends with CrLf, so the empty line adds just one more CrLf.
TEST(AppendRule, LinesAddedOneByOneToEmptyEachEndWithCrLf)
{
    QByteArray text;
    for (const char *line : {"one", "", "three"})
        text = withLineAppended(text, line);
    EXPECT_EQ(text, QByteArray("one\r\n\r\nthree\r\n"));
}

} // namespace
