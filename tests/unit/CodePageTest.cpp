/*
 * Checks the conversion between Windows-1250 bytes and Unicode both ways. All 256 bytes must
 * survive the round trip, while a character without a byte is replaced by "?".
 */
#include "support/QtPrinters.h"
#include "text/rules/CodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, EveryByteIsOneCharacterAndComesBackUnchanged)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, char(b));
        const QString character = codepage::toUnicode(one);
        // Stops the test here on a wrong size, as front() below needs a character.
        ASSERT_EQ(character.size(), 1) << "byte " << b;
        EXPECT_EQ(codepage::fromUnicode(character), one) << "byte " << b;
        EXPECT_EQ(codepage::byteOf(character.front()), b) << "byte " << b;
        all.append(one);
    }
    EXPECT_EQ(codepage::fromUnicode(codepage::toUnicode(all)), all);
}

TEST(CodePage, UnassignedBytesShowAsTheirControlCharacters)
{
    // Windows-1250 assigns these five bytes no character; a shared replacement would lose which
    // byte it was.
    for (const uchar b : {0x81, 0x83, 0x88, 0x90, 0x98})
        EXPECT_EQ(codepage::toUnicode(QByteArray(1, char(b))), QString(QChar(char16_t(b)))) << "byte " << int(b);
}

TEST(CodePage, PolishLettersAreTheirWindows1250Bytes)
{
    EXPECT_EQ(codepage::fromUnicode(u"zażółć gęślą jaźń ŁŚŹŻ €"),
              QByteArray("za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1 \xA3\x8C\x8F\xAF \x80"));
}

TEST(CodePage, CharacterOutsideTheCodePageBecomesQuestionMark)
{
    // The three characters without a byte become one "?" each, so the length stays five.
    EXPECT_EQ(codepage::fromUnicode(u"a\u0436b\u4E2D\uFFFD"), QByteArray("a?b??"));
    EXPECT_FALSE(codepage::canHold(QChar(0x0436)));
    EXPECT_TRUE(codepage::canHold(QChar(0x0142)));
}

} // namespace
