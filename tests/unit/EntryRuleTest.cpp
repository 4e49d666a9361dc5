/*
 * Checks how entered characters become pane text: enteredBytes turns them into bytes and
 * toEnteredText completes the rule. The result must pass isPaneText and come through toEnteredText
 * unchanged, so applying the rule again does no harm.
 */
#include "support/QtPrinters.h"
#include "text/rules/EntryRule.h"

#include <gtest/gtest.h>

namespace {

struct CharactersCase
{
    const char *name;
    QString typed;
    QByteArray entered;
};

class EntryRule : public testing::TestWithParam<CharactersCase>
{
};

// Typed, composed, pasted and dropped text enters every pane by this rule;
// what it makes, the rule leaves as it is.
TEST_P(EntryRule, MakesCharactersPaneText)
{
    const QByteArray entered = toEnteredText(enteredBytes(GetParam().typed));
    EXPECT_EQ(entered, GetParam().entered);
    EXPECT_TRUE(isPaneText(entered));
    EXPECT_EQ(toEnteredText(entered), entered);
}

// A pair of surrogates is one character and gives one "?", not two. LF followed by CR is two line
// breaks, while CR LF is one. The zero row states its length, as the literal would otherwise end
// at the zero.
INSTANTIATE_TEST_SUITE_P(Examples, EntryRule,
    testing::Values(
        CharactersCase{"Polish", QStringLiteral(u"żółć"), "\xBF\xF3\xB3\xE6"},
        CharactersCase{"Zero", QStringView(u"A\0B", 3).toString(), "A?B"},
        CharactersCase{"NotInTheCodePage", QStringLiteral(u"A日B"), "A?B"},
        CharactersCase{"BeyondFFFF", QStringLiteral(u"A\U0001F600B"), "A?B"},
        CharactersCase{"LoneSurrogate", QStringView(u"A\xD800" u"B").toString(), "A?B"},
        CharactersCase{"LineSeparator", QStringLiteral(u"A\u2028B"), "A\r\nB"},
        CharactersCase{"ParagraphSeparator", QStringLiteral(u"A\u2029B"), "A\r\nB"},
        CharactersCase{"CrAlone", QStringLiteral("A\rB"), "A\r\nB"},
        CharactersCase{"LfThenCr", QStringLiteral("A\n\rB"), "A\r\n\r\nB"},
        CharactersCase{"CrLf", QStringLiteral("A\r\nB"), "A\r\nB"}),
    [](const testing::TestParamInfo<CharactersCase> &info) { return info.param.name; });

} // namespace
