/*
 * Checks how a file name is matched against a pattern with * and ?, and how a mask is split at
 * semicolons into its patterns. Matching is tested through the static function on a single
 * pattern, apart from the splitting.
 */
#include "folder/NameMask.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct MaskCase
{
    const char *name;
    const char16_t *pattern;
    const char16_t *file;
    bool matches;
};

class NameMaskMatch : public testing::TestWithParam<MaskCase>
{
};

TEST_P(NameMaskMatch, MatchesAsTheSystemMatchesFileNames)
{
    EXPECT_EQ(NameMask::matches(GetParam().pattern, GetParam().file), GetParam().matches);
}

// Case is ignored beyond ASCII too, as ż against Ż shows. In StarsBacktrack the stars can take
// "x", "x" and "xab"; StarsFail has no b after its only a.
INSTANTIATE_TEST_SUITE_P(Cases, NameMaskMatch,
    testing::Values(
        MaskCase{"Plain", u"*.txt", u"dowcipy.txt", true},
        MaskCase{"UpperCase", u"*.txt", u"DOWCIPY.TXT", true},
        MaskCase{"MixedCase", u"*.txt", u"Dowcipy.Txt", true},
        MaskCase{"PolishCase", u"ż*.txt", u"ŻARTY.txt", true},
        MaskCase{"OnlyExtension", u"*.txt", u".txt", true},
        MaskCase{"ExtensionTwice", u"*.txt", u"a.txt.txt", true},
        MaskCase{"OtherExtension", u"*.txt", u"a.text", false},
        MaskCase{"TextInTheMiddle", u"*.txt", u"a.txt.bak", false},
        MaskCase{"NoExtension", u"*.txt", u"txt", false},
        MaskCase{"QuestionMarkIsOneCharacter", u"a?c.txt", u"abc.txt", true},
        MaskCase{"QuestionMarkNeedsOne", u"a?c.txt", u"ac.txt", false},
        MaskCase{"StarsBacktrack", u"*a*b*.txt", u"xaxbxab.txt", true},
        MaskCase{"StarsFail", u"*a*b*.txt", u"xbxa.txt", false}),
    [](const testing::TestParamInfo<MaskCase> &info) { return info.param.name; });

TEST(NameMask, SplitsPatternsAtSemicolons)
{
    // The extra parentheses keep the preprocessor from taking the comma in the braces as one
    // between macro arguments.
    EXPECT_EQ(NameMask(QStringLiteral("*.txt;*.md")).patterns(), (QStringList{QStringLiteral("*.txt"), QStringLiteral("*.md")}));
    EXPECT_EQ(NameMask(QStringLiteral("*.txt")).patterns(), QStringList{QStringLiteral("*.txt")});
}

} // namespace
