/*
 * Checks when errorBoxText adds a full stop to an error message. The choice rests on the last
 * character's code alone, not on whether it ends a sentence, and an empty message stays empty.
 */
#include "forms/ErrorBox.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct ErrorBoxTextCase
{
    const char *name;
    const char16_t *message;
    const char16_t *shown;
};

class ErrorBoxText : public testing::TestWithParam<ErrorBoxTextCase>
{
};

TEST_P(ErrorBoxText, FullStopFollowsCharactersAfterThePoint)
{
    EXPECT_EQ(errorBoxText(QString::fromUtf16(GetParam().message)), QString::fromUtf16(GetParam().shown));
}

// The full stop is 0x2E. "!" (0x21) and ")" (0x29) lie below it and get none, while "/" (0x2F),
// digits, ":" and "?" (0x3F) lie above it, so "Why?" becomes "Why?.". Letters outside the code
// page count as above it too.
INSTANTIATE_TEST_SUITE_P(Cases, ErrorBoxText,
    testing::Values(
        ErrorBoxTextCase{"PathEndingInTxt", u"Cannot open file /a/b.txt", u"Cannot open file /a/b.txt."},
        ErrorBoxTextCase{"FullStop", u"Disk full.", u"Disk full."},
        ErrorBoxTextCase{"TrailingBlank", u"Cannot create file ", u"Cannot create file "},
        ErrorBoxTextCase{"ExclamationMark", u"Uwaga !", u"Uwaga !"},
        ErrorBoxTextCase{"ClosingParenthesis", u"I/O error (13)", u"I/O error (13)"},
        ErrorBoxTextCase{"PolishLetter", u"/teksty/żółć", u"/teksty/żółć."},
        ErrorBoxTextCase{"Digit", u"I/O error 13", u"I/O error 13."},
        ErrorBoxTextCase{"Slash", u"Cannot open file /tmp/", u"Cannot open file /tmp/."},
        ErrorBoxTextCase{"Colon", u"Cannot open file C:", u"Cannot open file C:."},
        ErrorBoxTextCase{"QuestionMark", u"Why?", u"Why?."},
        ErrorBoxTextCase{"CharacterOutsideTheCodePage", u"plik 中", u"plik 中."},
        ErrorBoxTextCase{"Empty", u"", u""}),
    [](const testing::TestParamInfo<ErrorBoxTextCase> &info) { return info.param.name; });

} // namespace
