#include "support/QtPrinters.h"
#include "support/TestApplication.h"
#include "text/rules/CodePage.h"
#include "text/model/TextModel.h"
#include "text/view/LineLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <optional>
#include <vector>

namespace {

// The layouts over a model, hearing its changes as a view does.
class HeardLayouts : public TextListener
{
public:
    explicit HeardLayouts(TextModel &model) : model_(model), layouts(model)
    {
        font = QFont(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(13);
        layouts.setFont(font);
        layouts.setWidth(width);
        model_.addListener(this);
    }
    ~HeardLayouts() override { model_.removeListener(this); }

    // The first position of each row of the line, as a layout of the whole
    // line at once wraps it, and as the stretches show it.
    QList<qsizetype> wholeLineRows(qsizetype line) const
    {
        const qsizetype start = model_.lineStart(line);
        QTextLayout whole(codepage::toUnicode(model_.bytes(start, model_.lineEnd(line))), font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        whole.setTextOption(option);
        whole.beginLayout();
        for (QTextLine row = whole.createLine(); row.isValid(); row = whole.createLine())
            row.setLineWidth(width);
        whole.endLayout();
        QList<qsizetype> rows;
        for (int row = 0; row < whole.lineCount(); ++row)
            rows << start + whole.lineAt(row).textStart();
        return rows;
    }
    QList<qsizetype> shownRows(qsizetype line)
    {
        QList<qsizetype> rows;
        const qsizetype end = model_.lineEnd(line);
        for (std::optional<qsizetype> stretch = model_.lineStart(line); stretch && *stretch <= end; stretch = layouts.nextStretch(*stretch)) {
            const int count = layouts.rowCount(*stretch);
            for (int row = 0; row < count; ++row)
                rows << *stretch + layouts.with(*stretch, [row](const QTextLayout &layout) { return layout.lineAt(row).textStart(); });
            if (layouts.endOf(*stretch) == end)
                break;
        }
        return rows;
    }

    static constexpr qreal width = 300;
    QFont font;

    void textChanging(const TextChange &change) override { layouts.textChanging(change); }
    void textChanged(const TextChange &change) override { layouts.textChanged(change); }
    void selectionChanged() override {}

    // Every stretch laid out, each checked to begin with its own text, the
    // stretches of a line one after another.
    void layOutAll()
    {
        for (std::optional<qsizetype> stretch = 0; stretch; stretch = layouts.nextStretch(*stretch)) {
            const qsizetype end = layouts.endOf(*stretch);
            const QString text = layouts.with(*stretch, [](const QTextLayout &layout) { return layout.text(); });
            ASSERT_TRUE(text.startsWith(codepage::toUnicode(model_.bytes(*stretch, end)))) << "stretch " << *stretch;
            const qsizetype line = model_.lineOf(*stretch);
            ASSERT_EQ(end == model_.lineEnd(line), layouts.nextStretch(*stretch) != end) << "stretch " << *stretch;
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
        text += "line " + QByteArray::number(line) + (line == 20 ? QByteArray(2 * LineCuts::most, 'x') : "") + "\r\n";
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
    model.load(text + QByteArray(3 * LineCuts::most, 'x'));
    HeardLayouts heard(model);
    LineLayouts &layouts = heard.layouts;
    struct Counted
    {
        qsizetype stretch;
        qsizetype rowsBefore;
    };
    std::vector<Counted> counted;
    qsizetype rows = 0;
    for (std::optional<qsizetype> stretch = 0; stretch; stretch = layouts.nextStretch(*stretch)) {
        ASSERT_EQ(layouts.rowsBefore(*stretch), rows) << "stretch " << *stretch;
        ASSERT_EQ(layouts.stretchOf(layouts.positionAtRow(rows)), *stretch);
        counted.push_back({*stretch, rows});
        rows += layouts.rowCount(*stretch);
    }
    ASSERT_EQ(layouts.rowsInAll(), rows);
    const qsizetype made = layouts.made();
    const qsizetype at = model.lineStart(5) + 2;
    const qsizetype movedFrom = model.lineStart(6);
    ASSERT_TRUE(model.replace(at, at, "\r\n"));
    // the two halves of the line are not laid out, and count one row each
    for (const Counted &kept : counted) {
        if (kept.stretch >= movedFrom) {
            EXPECT_EQ(layouts.rowsBefore(kept.stretch + 2), kept.rowsBefore + 1) << "stretch " << kept.stretch;
        }
    }
    EXPECT_EQ(layouts.made(), made);
}

// Edits that add and take away lines among lines laid out, in and across
// the blocks the rows are summed in: every line the edits leave keeps the
// rows it was laid out in, beside a plain list of rows a line, and a line
// an edit made counts one row until it is laid out.
TEST(LineLayoutsRows, keepTheRowsOfLinesLaidOutThroughEditsThatAddAndTakeAwayLines)
{
    needApplication();
    QByteArray text;
    for (int line = 0; line < 700; ++line)
        text += (line == 350 ? QByteArray(3 * LineCuts::most, 'x') : QByteArray("wyraz ").repeated(1 + line % 7 * 8)) + "\r\n";
    TextModel model;
    model.load(text);
    HeardLayouts heard(model);
    LineLayouts &layouts = heard.layouts;
    heard.layOutAll();
    std::vector<qsizetype> plain;
    for (qsizetype line = 0; line < model.lineCount(); ++line) {
        const qsizetype end = model.lineEnd(line);
        qsizetype rows = 0;
        for (std::optional<qsizetype> stretch = model.lineStart(line); stretch && *stretch <= end; stretch = layouts.nextStretch(*stretch))
            rows += layouts.rowCount(*stretch);
        plain.push_back(rows);
    }
    ASSERT_GT(*std::max_element(plain.begin(), plain.end()), 3);

    struct Edit
    {
        const char *name;
        qsizetype line;
        qsizetype into;
        // to the start of this line, or removed bytes when below 0
        qsizetype toLine;
        qsizetype removed;
        QByteArray inserted;
    };
    const QByteArray pasted = QByteArray("p\r\n").repeated(600);
    const Edit edits[] = {
        {"a typed key", 5, 2, -1, 0, "x"},
        {"Enter", 10, 3, -1, 0, "\r\n"},
        {"a line joined to the next", 300, -1, -1, 2, ""},
        {"three lines pasted", 500, 1, -1, 0, "a\r\nb\r\nc"},
        {"lines taken out across blocks", 120, 4, 330, 0, ""},
        {"many lines pasted", 50, 0, -1, 0, pasted},
        {"the first line joined to the next", 0, -1, -1, 2, ""},
    };
    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.name);
        const qsizetype lineEnd = model.lineEnd(edit.line);
        const qsizetype at = edit.into < 0 ? lineEnd : model.lineStart(edit.line) + edit.into;
        const qsizetype to = edit.toLine >= 0 ? model.lineStart(edit.toLine) : at + edit.removed;
        const qsizetype last = model.lineOf(to);
        ASSERT_TRUE(model.replace(at, to, edit.inserted));
        const qsizetype made = model.lineOf(at + edit.inserted.size()) - edit.line + 1;
        plain.erase(plain.begin() + edit.line, plain.begin() + last + 1);
        plain.insert(plain.begin() + edit.line, size_t(made), 1);
        ASSERT_EQ(qsizetype(plain.size()), model.lineCount());
        qsizetype before = 0;
        for (qsizetype line = 0; line < model.lineCount(); ++line) {
            ASSERT_EQ(layouts.rowsBefore(model.lineStart(line)), before) << "line " << line;
            before += plain[size_t(line)];
        }
        EXPECT_EQ(layouts.rowsInAll(), before);
    }
}

// Words of one to eleven letters, as text holds them, alike on every run.
QByteArray words(qsizetype bytes, unsigned seed)
{
    QByteArray text;
    while (text.size() < bytes) {
        seed = seed * 1103515245U + 12345U;
        text += QByteArray(1 + (seed >> 16) % 11, char('a' + (seed >> 8) % 26)) + ' ';
    }
    return text;
}

struct LongLineEdit
{
    const char *name;
    // where, from the first cut of the long line or from its end, and what
    // enters there in place of removed bytes
    qsizetype fromCut;
    qsizetype removed;
    QByteArray inserted;
    // the layouts made again for every line to show, or below 0 where that is not the point
    qsizetype madeAgain;
    bool fromLineEnd = false;

    friend void PrintTo(const LongLineEdit &given, std::ostream *out) { *out << given.name; }
};

class LineLayoutsLongLines : public testing::TestWithParam<LongLineEdit>
{
protected:
    void SetUp() override { needApplication(); }
};

// A long line is laid out a stretch at a time, yet wraps into the rows of
// the whole line, also after an edit; a key in the middle of a stretch lays
// out that stretch alone.
TEST_P(LineLayoutsLongLines, wrapAsTheWholeLineAfterAnEdit)
{
    const LongLineEdit &given = GetParam();
    TextModel model;
    model.load("short\r\n" + words(40000, 7) + "\r\n" + QByteArray(9000, 'w') + " " + words(3000, 9) + "\r\nlast");
    HeardLayouts heard(model);
    heard.layOutAll();
    const qsizetype firstCut = *heard.layouts.nextStretch(model.lineStart(1));
    ASSERT_LT(firstCut, model.lineStart(1) + LineCuts::most);
    const qsizetype made = heard.layouts.made();
    const qsizetype at = (given.fromLineEnd ? model.lineEnd(1) : firstCut) + given.fromCut;
    ASSERT_TRUE(model.replace(at, at + given.removed, given.inserted));
    heard.layOutAll();
    if (given.madeAgain >= 0) {
        EXPECT_EQ(heard.layouts.made() - made, given.madeAgain);
    }
    for (qsizetype line = 0; line < model.lineCount(); ++line)
        ASSERT_EQ(heard.shownRows(line), heard.wholeLineRows(line)) << "line " << line;
}

INSTANTIATE_TEST_SUITE_P(Cases, LineLayoutsLongLines,
                         testing::Values(LongLineEdit{"nothing", 0, 0, "", 0},
                                         LongLineEdit{"a_key_inside_a_stretch", 2000, 0, "x", 1},
                                         LongLineEdit{"a_space_inside_a_stretch", 2000, 0, " ", 1},
                                         LongLineEdit{"a_key_at_a_cut", 0, 0, "x", -1},
                                         LongLineEdit{"a_key_just_before_a_cut", -1, 0, "x", -1},
                                         LongLineEdit{"a_cut_taken_out", -3, 6, "", -1},
                                         LongLineEdit{"words_taken_out_across_cuts", 100, 9000, "", -1},
                                         LongLineEdit{"words_pasted", 500, 0, words(20000, 3), -1},
                                         LongLineEdit{"Enter", 2000, 0, "\r\n", -1},
                                         LongLineEdit{"joined_with_the_next_line_inside_a_word", -1, 3, "", -1, true},
                                         LongLineEdit{"a_key_at_its_end", 0, 0, "x", -1, true}),
                         [](const testing::TestParamInfo<LongLineEdit> &info) { return std::string(info.param.name); });

// Edits one after another, each where the one before left the cuts: keys,
// words taken out, Enter and lines joined, anywhere in lines long and short,
// and after each every line shows the rows of the whole line, and the bar
// counts them.
TEST(LineLayoutsLongLinesEdited, manyTimesOverWrapAsWholeLines)
{
    needApplication();
    TextModel model;
    model.load(words(30000, 11) + "\r\n" + words(200, 12) + "\r\n" + words(9000, 13));
    HeardLayouts heard(model);
    unsigned seed = 17;
    const auto next = [&seed](qsizetype below) {
        seed = seed * 1103515245U + 12345U;
        return qsizetype((seed >> 8) % quint32(below));
    };
    const QByteArray inserts[] = {"x", " ", "\r\n", "", words(300, 14), words(5000, 15)};
    for (int edit = 0; edit < 40; ++edit) {
        heard.layOutAll();
        // every stretch laid out, the bar counts their rows exactly
        qsizetype rows = 0;
        for (std::optional<qsizetype> stretch = 0; stretch; stretch = heard.layouts.nextStretch(*stretch)) {
            ASSERT_EQ(heard.layouts.rowsBefore(*stretch), rows) << "edit " << edit << ", stretch " << *stretch;
            rows += heard.layouts.rowCount(*stretch);
        }
        ASSERT_EQ(heard.layouts.rowsInAll(), rows) << "edit " << edit;
        const qsizetype at = model.nextPosition(model.previousPosition(next(model.size())));
        const qsizetype removed = next(4) == 0 ? std::min<qsizetype>(next(6000), model.size() - at) : 0;
        const qsizetype end = model.nextPosition(model.previousPosition(at + removed));
        ASSERT_TRUE(model.replace(at, end, inserts[next(std::size(inserts))]));
        const qsizetype jumped = heard.layouts.stretchOf(next(model.size() + 1));
        ASSERT_TRUE(heard.wholeLineRows(model.lineOf(jumped)).contains(jumped)) << "edit " << edit;
        for (qsizetype line = 0; line < model.lineCount(); ++line)
            ASSERT_EQ(heard.shownRows(line), heard.wholeLineRows(line)) << "edit " << edit << ", line " << line;
    }
}

// In words all of one width a key moves every row after it: a cut asked
// for far on, before anything between is laid out again, is found where a
// row of the whole line now begins.
TEST(LineLayoutsJumps, afterAKeyACutFarOnMovesWithTheRows)
{
    needApplication();
    TextModel model;
    model.load(QByteArray("abcd ").repeated(8000));
    HeardLayouts heard(model);
    heard.layOutAll();
    ASSERT_TRUE(model.replace(10, 10, "xxx"));
    const QList<qsizetype> rows = heard.wholeLineRows(0);
    EXPECT_TRUE(rows.contains(heard.layouts.stretchOf(model.size() - 1)));
    EXPECT_EQ(heard.shownRows(0), rows);
}

// A jump to the end of a line of megabytes lays out the stretches from the
// anchor before it, a few dozen at most, not the whole line.
TEST(LineLayoutsJumps, toTheEndOfAHugeLineLayOutAFewStretches)
{
    needApplication();
    TextModel model;
    model.load(words(4 << 20, 5));
    HeardLayouts heard(model);
    const qsizetype last = heard.layouts.lastStretch();
    EXPECT_LE(heard.layouts.made(), 2 * LineCuts::anchorEvery / LineCuts::most + 1);
    EXPECT_EQ(heard.layouts.endOf(last), model.size());
    EXPECT_GT(heard.layouts.rowsBefore(last), 4 * (4 << 20) / LineCuts::most);
}

} // namespace
