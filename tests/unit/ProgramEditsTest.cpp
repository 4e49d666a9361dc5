#include "support/Failure.h"
#include "support/QtPrinters.h"
#include "text/model/TextModel.h"
#include "viewer/ProgramEdits.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct OverflowCase
{
    const char *name;
    std::function<void(TextModel &)> edit;
};

void PrintTo(const OverflowCase &c, std::ostream *out)
{
    *out << c.name;
}

class ProgramEditPastTheMostCharacters : public testing::TestWithParam<OverflowCase>
{
};

// A text the model cannot take is refused whole, as a load of it is: the
// program's edit never leaves part of an excerpt behind.
TEST_P(ProgramEditPastTheMostCharacters, IsRefusedAsTooLargeAndChangesNothing)
{
    // five characters at most; "ab" CR LF "c" holds four
    TextModel model(5);
    ASSERT_TRUE(model.replace(0, 0, "ab\r\nc"));
    model.select({1, 2});

    EXPECT_EQ(failureOf([&] { GetParam().edit(model); }), QStringLiteral("EInvalidOperation: Text exceeds memo capacity"));
    EXPECT_EQ(model.wholeText(), QByteArray("ab\r\nc"));
    EXPECT_EQ(model.selection(), (TextSelection{1, 2}));
    EXPECT_TRUE(model.modified());
}

INSTANTIATE_TEST_SUITE_P(Edits, ProgramEditPastTheMostCharacters,
    testing::Values(
        OverflowCase{"PasteOverTheSelection", [](TextModel &m) { pasteText(m, "xyz"); }},
        // the line brings its own line break: "d" alone would fit
        OverflowCase{"AppendOfALine", [](TextModel &m) { appendLine(m, "d"); }}),
    [](const testing::TestParamInfo<OverflowCase> &info) { return info.param.name; });

TEST(ProgramEdit, ThatJustFitsIsMade)
{
    TextModel model(5);
    model.load("ab");
    appendLine(model, "cd");
    EXPECT_EQ(model.wholeText(), QByteArray("ab\r\ncd"));
    EXPECT_FALSE(model.modified());
}

} // namespace
