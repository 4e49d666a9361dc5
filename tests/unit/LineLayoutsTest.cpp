#include "support/QtPrinters.h"
#include "support/TestApplication.h"
#include "text/rules/CodePage.h"
#include "text/model/TextModel.h"
#include "text/view/LineLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The layouts over a model, hearing its changes as a view does.
class HeardLayouts : public TextListener
{
public:
    explicit HeardLayouts(TextModel &model) : model_(model), layouts(model)
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(13);
        layouts.setFont(font);
        layouts.setWidth(300);
        model_.addListener(this);
    }
    ~HeardLayouts() override { model_.removeListener(this); }

    void textChanged(const TextChange &change) override { layouts.textChanged(change); }
    void selectionChanged() override {}

    // Every stretch laid out, each checked to hold its own text.
    void layOutAll()
    {
        for (qsizetype stretch = 0; stretch < model_.stretchCount(); ++stretch) {
            const qsizetype start = layouts.startOf(stretch);
            const qsizetype line = model_.lineOf(start);
            const qsizetype end = std::min(start + TextModel::stretchBytes, model_.lineStart(line) + model_.lineLength(line));
            const QString text = layouts.with(stretch, [](const QTextLayout &layout) { return layout.text(); });
            ASSERT_EQ(text, codepage::toUnicode(model_.bytes(start, end))) << "stretch " << stretch;
        }
    }

private:
    TextModel &model_;

public:
    LineLayouts layouts;
};

struct EditCase
{
    const char *name;
    // where in the line of the text below, and what enters there in place of removed bytes
    qsizetype line;
    qsizetype into;
    qsizetype removed;
    QByteArray inserted;
    // the layouts made again for the lines the edit leaves
    qsizetype madeAgain;

    friend void PrintTo(const EditCase &given, std::ostream *out) { *out << given.name; }
};

class LineLayoutsEdits : public testing::TestWithParam<EditCase>
{
protected:
    void SetUp() override { needApplication(); }
};

// An edit lays out again only the lines it leaves: the layouts of every
// other line are kept, those after it numbered anew.
TEST_P(LineLayoutsEdits, layOutAgainOnlyTheEditedLines)
{
    const EditCase &given = GetParam();
    QByteArray text;
    for (int line = 0; line < 40; ++line)
        text += "line " + QByteArray::number(line) + (line == 20 ? QByteArray(2 * TextModel::stretchBytes, 'x') : "") + "\r\n";
    TextModel model;
    model.load(text);
    HeardLayouts heard(model);
    heard.layOutAll();
    const qsizetype before = heard.layouts.made();
    const qsizetype at = model.lineStart(given.line) + given.into;
    ASSERT_TRUE(model.replace(at, at + given.removed, given.inserted));
    heard.layOutAll();
    EXPECT_EQ(heard.layouts.made() - before, given.madeAgain);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineLayoutsEdits,
                         testing::Values(EditCase{"a_typed_key", 10, 2, 0, "x", 1}, EditCase{"Enter", 10, 2, 0, "\r\n", 2},
                                         EditCase{"Enter_at_the_text_end", 40, 0, 0, "\r\n", 2},
                                         EditCase{"a_line_joined_to_the_next", 10, 7, 2, "", 1},
                                         EditCase{"three_lines_pasted", 10, 2, 0, "a\r\nb\r\nc", 3},
                                         EditCase{"Enter_before_a_long_line", 19, 2, 0, "\r\n", 2},
                                         EditCase{"lines_taken_out", 5, 2, 30, "", 1}),
                         [](const testing::TestParamInfo<EditCase> &info) { return std::string(info.param.name); });

// Rows counted for the bar stay exact for the lines laid out when an edit
// elsewhere moves them, and each stretch is found again by its first row.
TEST(LineLayoutsRows, countRowsLaidOutAcrossAnEditElsewhere)
{
    needApplication();
    QByteArray text;
    for (int line = 0; line < 40; ++line)
        text += (line % 10 == 3 ? QByteArray("wyraz ").repeated(60 + line) : "line " + QByteArray::number(line)) + "\r\n";
    TextModel model;
    model.load(text + QByteArray(3 * TextModel::stretchBytes, 'x'));
    HeardLayouts heard(model);
    LineLayouts &layouts = heard.layouts;
    std::vector<qsizetype> before{0};
    for (qsizetype stretch = 0; stretch < model.stretchCount(); ++stretch) {
        ASSERT_EQ(layouts.rowsBefore(stretch), before.back()) << "stretch " << stretch;
        ASSERT_EQ(layouts.stretchAtRow(before.back()), stretch);
        before.push_back(before.back() + layouts.rowCount(stretch));
    }
    ASSERT_EQ(layouts.rowsBefore(model.stretchCount()), before.back());
    const qsizetype made = layouts.made();
    const qsizetype at = model.lineStart(5) + 2;
    ASSERT_TRUE(model.replace(at, at, "\r\n"));
    // the two halves of the line are not laid out, and count one row each
    for (qsizetype stretch = model.firstStretchOf(7); stretch <= model.stretchCount(); ++stretch)
        EXPECT_EQ(layouts.rowsBefore(stretch), before[size_t(stretch) - 1] + 1) << "stretch " << stretch;
    EXPECT_EQ(layouts.made(), made);
}

} // namespace
