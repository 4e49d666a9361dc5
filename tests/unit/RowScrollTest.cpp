/*
 * Runs RowScroll over made-up rows and checks where the view's top ends up and what the scroll bar
 * reports. A table case gives the rows of its stretches and a list of steps; the test builds
 * FakeRows from the one, sets the view and the range, plays the steps in order and compares the
 * final state. FakeRows answers what RowScroll asks about heights and counts, with a position
 * equal to its stretch number. A separate test changes a row count between calls and watches when
 * the end is measured again.
 */
#include "text/view/RowScroll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <ostream>
#include <vector>

namespace {

// Stretches of as many rows each as given, every row rowSpacing high, each
// stretch at the position of its number.
class FakeRows : public RowHeights
{
public:
    explicit FakeRows(std::vector<int> rows) : rows_(std::move(rows)) {}

    // A position is a stretch number here, so clamping is the whole lookup: past the end gives the
    // last stretch, below zero the first. The list must hold at least one stretch, as the upper
    // bound may not fall under the lower.
    qsizetype stretchOf(qsizetype position) override { return std::clamp<qsizetype>(position, 0, count() - 1); }
    std::optional<qsizetype> nextStretch(qsizetype stretch) override
    {
        return stretch + 1 < count() ? std::optional<qsizetype>(stretch + 1) : std::nullopt;
    }
    std::optional<qsizetype> previousStretch(qsizetype stretch) override
    {
        return stretch > 0 ? std::optional<qsizetype>(stretch - 1) : std::nullopt;
    }
    qsizetype lastStretch() override { return count() - 1; }
    int rowCount(qsizetype stretch) override { return rows_.at(size_t(stretch)); }
    qreal rowHeight(ViewRow) override { return rowSpacing; }
    qreal topGap(ViewRow) override { return 0; }
    qsizetype rowsBefore(qsizetype stretch) override
    {
        // A prefix sum, with the stretch capped at the count; asking for the count itself gives
        // the total, as rowsInAll does. For {1, 20, 1}, stretch 2 gives 21.
        return std::accumulate(rows_.begin(), rows_.begin() + std::min(stretch, count()), qsizetype(0));
    }
    qsizetype rowsInAll() override { return rowsBefore(count()); }
    qsizetype positionAtRow(qsizetype row) override
    {
        qsizetype stretch = 0;
        // Stops at the stretch whose rows include the given one: with {1, 20, 1}, row 13 passes
        // stretch 0, as 1 <= 13, and stays in stretch 1, as 21 > 13. A row past the end gives the
        // last stretch.
        for (; stretch + 1 < count() && rowsBefore(stretch + 1) <= row; ++stretch) {
        }
        return stretch;
    }

    qsizetype stretchesBefore(qsizetype position) const override { return position; }
    qsizetype stretchesInAll() const override { return count(); }

    static constexpr qreal rowSpacing = 10;
    // Public so that a test can change a stretch's rows after the scroll has measured them.
    std::vector<int> rows_;

private:
    // Signed, so that count() - 1 and the comparisons with stretch numbers stay in one signed
    // type.
    qsizetype count() const { return qsizetype(rows_.size()); }
};

// a view of ten rows, of which nine fit between its margins
constexpr qreal viewHeight = 100;
constexpr qreal margin = 4;

std::vector<int> ones(int count)
{
    return std::vector<int>(size_t(count), 1);
}

std::vector<int> joined(std::vector<int> first, const std::vector<int> &then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

using Step = std::function<void(RowScroll &)>;

// Positive goes towards the end, negative back.
Step rows(int count)
{
    return [count](RowScroll &scroll) { scroll.scrollRows(count); };
}

Step barTo(int value)
{
    return [value](RowScroll &scroll) { scroll.barMoved(value); };
}

Step showRow(ViewRow row)
{
    return [row](RowScroll &scroll) { scroll.show(row); };
}

Step page(bool down)
{
    return [down](RowScroll &scroll) { down ? scroll.pageDown() : scroll.pageUp(); };
}

// A negative angle scrolls down. With 3 rows to a full step of 120, -60 alone moves nothing and a
// second -60 completes three rows.
Step wheel(int angle)
{
    return [angle](RowScroll &scroll) { scroll.turnWheel(angle, 3); };
}

struct ScrollCase
{
    // Becomes part of the test's name, so it is made of letters, digits and underscores and must
    // be unique in the table.
    const char *name;
    std::vector<int> rowsPerStretch;
    std::vector<Step> steps;
    // The expected top: a stretch and the row inside it, both counted from zero.
    ViewRow top;
    // the bar's maximum, page step and value
    int maximum;
    // In the cases below, the maximum and the page step add up to the row count: 21 + 9 for 30
    // rows, and 90 + 10 for 100 while the end is estimated.
    int pageStep;
    int value;

    friend void PrintTo(const ScrollCase &given, std::ostream *out) { *out << given.name; }
};

class RowScrollTest : public testing::TestWithParam<ScrollCase>
{
};

TEST_P(RowScrollTest, scrollsByRowsAndShowsTheStretchOnTop)
{
    const ScrollCase &given = GetParam();
    FakeRows fake(given.rowsPerStretch);
    RowScroll scroll(fake);
    // The range depends on the view's height, margin and row spacing, so the view is set first.
    scroll.setView(viewHeight, margin, FakeRows::rowSpacing);
    scroll.updateRange();
    for (const Step &step : given.steps)
        step(scroll);
    EXPECT_EQ(scroll.top().stretch, given.top.stretch);
    EXPECT_EQ(scroll.top().row, given.top.row);
    const RowScroll::Bar bar = scroll.bar();
    EXPECT_EQ(bar.maximum, given.maximum);
    EXPECT_EQ(bar.pageStep, given.pageStep);
    EXPECT_EQ(bar.value, given.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowScrollTest,
    testing::Values(
        ScrollCase{"shorter_than_the_view_stays", ones(3), {rows(5)}, {0, 0}, 0, 3, 0},
        ScrollCase{"rows_down", ones(30), {rows(5)}, {5, 0}, 21, 9, 5},
        ScrollCase{"down_stops_where_the_end_shows_at_the_bottom", ones(30), {rows(100)}, {21, 0}, 21, 9, 21},
        ScrollCase{"back_up", ones(30), {rows(100), rows(-3)}, {18, 0}, 21, 9, 18},
        ScrollCase{"up_stops_at_the_first_row", ones(30), {rows(2), rows(-5)}, {0, 0}, 21, 9, 0},
        // the bar counts rows, also inside a stretch
        ScrollCase{"a_stretch_taller_than_the_view", {50}, {rows(3)}, {0, 3}, 41, 9, 3},
        ScrollCase{"a_tall_stretch_ends_inside_its_rows", {50}, {rows(100)}, {0, 41}, 41, 9, 41},
        ScrollCase{"the_end_inside_a_stretch_before_the_last", {1, 20, 1}, {rows(100)}, {1, 12}, 13, 9, 13},
        ScrollCase{"from_a_tall_stretch_into_the_next", {15, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {rows(15)}, {1, 0}, 16, 9, 15},
        // far from the end, each stretch there counts one row
        ScrollCase{"the_end_of_a_long_text_estimated", ones(100), {}, {0, 0}, 90, 10, 0},
        ScrollCase{"the_bar_near_the_end_measures_it", ones(100), {barTo(80)}, {80, 0}, 91, 9, 80},
        ScrollCase{"the_bar_on_its_end_shows_the_last_page", joined(ones(40), {20}), {barTo(31), barTo(51)}, {40, 11}, 51, 9, 51},
        ScrollCase{"the_bar_to_a_row_shows_it_on_top", joined(ones(40), {20}), {barTo(31), barTo(35)}, {35, 0}, 51, 9, 35},
        ScrollCase{"the_bar_to_a_row_inside_a_tall_stretch", joined(ones(40), {20}), {barTo(31), barTo(45)}, {40, 5}, 51, 9, 45},
        ScrollCase{"rows_near_the_estimated_end_measure_it", joined(ones(40), {20}), {rows(25)}, {25, 0}, 51, 9, 25},
        ScrollCase{"show_a_row_below_puts_it_at_the_bottom", ones(50), {showRow({20, 0})}, {11, 0}, 40, 10, 11},
        ScrollCase{"show_a_row_above_puts_it_on_top", ones(50), {rows(10), showRow({5, 0})}, {5, 0}, 40, 10, 5},
        ScrollCase{"show_a_row_in_view_moves_nothing", ones(50), {rows(5), showRow({8, 0})}, {5, 0}, 40, 10, 5},
        ScrollCase{"show_a_row_below_in_a_tall_stretch", {50}, {showRow({0, 30})}, {0, 21}, 41, 9, 21},
        // a page is the rows wholly in view: below the top margin at the
        // text's top, from the view's top edge once it is scrolled
        ScrollCase{"a_page_on", ones(50), {page(true)}, {9, 0}, 40, 10, 9},
        ScrollCase{"a_page_on_from_a_scrolled_view", ones(50), {rows(5), page(true)}, {15, 0}, 40, 10, 15},
        ScrollCase{"a_page_back", ones(50), {rows(20), page(false)}, {10, 0}, 41, 9, 10},
        ScrollCase{"a_page_back_stops_at_the_top", ones(50), {rows(4), page(false)}, {0, 0}, 40, 10, 0},
        ScrollCase{"a_page_on_stops_at_the_end", ones(30), {rows(18), page(true)}, {21, 0}, 21, 9, 21},
        ScrollCase{"a_page_on_in_a_tall_stretch", {50}, {page(true), page(true)}, {0, 19}, 41, 9, 19},
        ScrollCase{"half_a_wheel_step_waits_for_the_other_half", ones(50), {wheel(-60)}, {0, 0}, 40, 10, 0},
        ScrollCase{"two_halves_make_a_step", ones(50), {wheel(-60), wheel(-60)}, {3, 0}, 40, 10, 3},
        ScrollCase{"a_step_back", ones(50), {wheel(-240), wheel(120)}, {3, 0}, 40, 10, 3}),
    [](const testing::TestParamInfo<ScrollCase> &info) { return std::string(info.param.name); });

// A key in a long last line, far before its last page, keeps the end as
// measured; a larger edit, or one elsewhere, measures it again.
TEST(RowScrollEdits, aSmallEditBeforeTheLastPageKeepsTheEndsMeasure)
{
    FakeRows fake(ones(20));
    RowScroll scroll(fake);
    scroll.setView(viewHeight, margin, FakeRows::rowSpacing);
    scroll.updateRange();
    ASSERT_EQ(scroll.bar().maximum, 11);
    // The text grows from 20 rows to 24 without the scroll being told; the first call below leaves
    // the maximum at 11, the second raises it to 24 - 9 = 15.
    fake.rows_.back() = 5;
    scroll.edited({2, 1, 1}, true);
    EXPECT_EQ(scroll.bar().maximum, 11);
    scroll.edited({2, 1, 1}, false);
    EXPECT_EQ(scroll.bar().maximum, 15);
}

} // namespace
