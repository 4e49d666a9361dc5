/*
 * Checks how fontInPixels turns a chosen font into one sized in pixels: the size and the weight by
 * tables of cases, the face and the effects by single tests on fonts with many properties set.
 */
#include "forms/FontInPixels.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct SizeCase
{
    const char *name;
    qreal points;
    int pixels;
};

class FontInPixelsSize : public testing::TestWithParam<SizeCase>
{
};

TEST_P(FontInPixelsSize, IsTheCharacterHeightAt96DotsPerInch)
{
    QFont chosen(QStringLiteral("DejaVu Sans"));
    chosen.setPointSizeF(GetParam().points);
    const QFont font = fontInPixels(chosen);
    EXPECT_EQ(font.pixelSize(), GetParam().pixels);
    // QFont gives -1 as its point size when the size was set in pixels, so this shows that the
    // result no longer depends on the screen's resolution.
    EXPECT_EQ(font.pointSize(), -1);
}

// The height is points * 96 / 72, rounded to the nearest pixel: 8 points give 10.67 and so 11, 10
// give 13.33 and so 13, and 0.5 gives 0.67 and so 1.
INSTANTIATE_TEST_SUITE_P(Cases, FontInPixelsSize,
    testing::Values(SizeCase{"Eight", 8, 11}, SizeCase{"Nine", 9, 12}, SizeCase{"Ten", 10, 13},
                    SizeCase{"ElevenRoundsUp", 11, 15}, SizeCase{"SeventyTwo", 72, 96},
                    SizeCase{"HalfPoint", 7.5, 10}, SizeCase{"Smallest", 1, 1}, SizeCase{"BelowOnePixel", 0.5, 1}),
    [](const testing::TestParamInfo<SizeCase> &info) { return info.param.name; });

struct WeightCase
{
    const char *name;
    QFont::Weight weight;
    bool bold;
};

class FontInPixelsWeight : public testing::TestWithParam<WeightCase>
{
};

// Only two weights come out, whatever goes in: Medium, the first above Normal, already becomes
// Bold, and Light becomes Normal rather than staying light.
TEST_P(FontInPixelsWeight, IsBoldAboveNormal)
{
    QFont chosen(QStringLiteral("DejaVu Sans"), 8, GetParam().weight);
    EXPECT_EQ(fontInPixels(chosen).bold(), GetParam().bold);
    EXPECT_EQ(fontInPixels(chosen).weight(), GetParam().bold ? QFont::Bold : QFont::Normal);
}

INSTANTIATE_TEST_SUITE_P(Cases, FontInPixelsWeight,
    testing::Values(WeightCase{"Light", QFont::Light, false}, WeightCase{"Normal", QFont::Normal, false},
                    WeightCase{"Medium", QFont::Medium, true}, WeightCase{"DemiBold", QFont::DemiBold, true},
                    WeightCase{"Black", QFont::Black, true}),
    [](const testing::TestParamInfo<WeightCase> &info) { return info.param.name; });

TEST(FontInPixels, KeepsTheFaceAndEveryEffect)
{
    QFont chosen(QStringLiteral("DejaVu Serif"), 10);
    chosen.setItalic(true);
    chosen.setUnderline(true);
    chosen.setStrikeOut(true);
    const QFont font = fontInPixels(chosen);
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.strikeOut());
}

// from a font with every effect, so the ones kept are seen to stay beside
// the ones dropped
TEST(FontInPixels, TakesOnlyWhatTheViewerKeeps)
{
    QFont chosen(QStringLiteral("DejaVu Sans"), 10);
    chosen.setItalic(true);
    chosen.setUnderline(true);
    chosen.setStrikeOut(true);
    chosen.setOverline(true);
    chosen.setStretch(QFont::Condensed);
    chosen.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    chosen.setWordSpacing(5);
    chosen.setCapitalization(QFont::SmallCaps);
    const QFont font = fontInPixels(chosen);
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.strikeOut());
    EXPECT_FALSE(font.overline());
    // Compared with a font nobody has touched, so the test does not depend on which number Qt uses
    // for an unset stretch.
    EXPECT_EQ(font.stretch(), QFont().stretch());
    EXPECT_EQ(font.letterSpacing(), 0);
    EXPECT_EQ(font.wordSpacing(), 0);
    EXPECT_EQ(font.capitalization(), QFont::MixedCase);
}

} // namespace
