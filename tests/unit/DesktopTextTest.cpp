/*
 * Checks how pane bytes become desktop text, where CR LF turns into LF and Windows-1250 letters
 * into Unicode. The same rows are run through the whole-text form and the form that writes pieces
 * into a buffer.
 */
#include "support/QtPrinters.h"
#include "text/rules/DesktopText.h"

#include <gtest/gtest.h>

namespace {

struct DesktopCase
{
    const char *name;
    QByteArray paneText;
    QString desktopText;
};

class DesktopText : public testing::TestWithParam<DesktopCase>
{
};

TEST_P(DesktopText, HasLfLineBreaksAndUnicodeLetters)
{
    EXPECT_EQ(toDesktopText(GetParam().paneText), GetParam().desktopText);
}

// A snapshot hands its text over in pieces, and one may end between a CR and its LF.
TEST_P(DesktopText, ComesOutTheSameInPiecesCutAnywhere)
{
    const QByteArray &text = GetParam().paneText;
    // Both ends are included, so an empty first or last piece is tried too.
    for (qsizetype cut = 0; cut <= text.size(); ++cut) {
        // The byte count is room enough, since no byte makes more than one character.
        QString pieces(text.size(), Qt::Uninitialized);
        QChar *end = toDesktopText(QByteArrayView(text).first(cut), pieces.data());
        end = toDesktopText(QByteArrayView(text).sliced(cut), end);
        // Line breaks shrink the text: the eight bytes of LineBreaks leave five characters.
        pieces.truncate(end - pieces.constData());
        EXPECT_EQ(pieces, GetParam().desktopText) << "cut at " << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DesktopText,
    testing::Values(DesktopCase{"Empty", "", QString()},
                    DesktopCase{"LineBreaks", "A\r\nB\r\n\r\n", QStringLiteral("A\nB\n\n")},
                    DesktopCase{"PolishLetters", "Za\xBF\xF3\xB3\xE6\r\ng\xEA\x9Cl\xB9 \x80", QStringLiteral("Zażółć\ngęślą €")}),
    [](const testing::TestParamInfo<DesktopCase> &info) { return std::string(info.param.name); });

} // namespace
