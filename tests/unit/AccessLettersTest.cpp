/*
 * Checks how withAccessLetters marks menu captions with "&". A row is one whole menu: its captions
 * compete for the letters in their order, so moving one can change those after it. The rows share
 * nothing, since each is a separate call.
 */
#include "forms/AccessLetters.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct LettersCase
{
    // Becomes the end of the test's name, so it must be unique and hold only letters and digits.
    const char *name;
    QStringList captions;
    // One entry for each caption, at the same index; separators keep their places too.
    QStringList shown;
};

class AccessLetters : public testing::TestWithParam<LettersCase>
{
};

// In the context menu "Zapisz" has taken z when "Zapis" comes, so that one gets its a: "Z&apis". A
// caption whose letters are all gone stays without a mark.
TEST_P(AccessLetters, EachItemTakesTheFirstFreeLetterInMenuOrder)
{
    EXPECT_EQ(withAccessLetters(GetParam().captions), GetParam().shown);
}

// In Ampersand the first caption takes c, so "C&A" must use its A: the "&" of the caption is
// doubled and the mark follows, giving "C&&&A". Polish letters are passed over, which leaves
// "Żółć" unmarked and gives "źą ęx" its x.
INSTANTIATE_TEST_SUITE_P(Cases, AccessLetters,
    testing::Values(
        LettersCase{"ContextMenu",
                    {QStringLiteral("Dodaj zaznaczony tekst do pliku"), QStringLiteral("Zapisz zaznaczony tekst do pliku"),
                     QStringLiteral("Zapis zmian w pliku"), QStringLiteral("-"), QStringLiteral("Fonty prawego pola"),
                     QStringLiteral("Pomoc"), QStringLiteral("-"), QStringLiteral("Koniec")},
                    {QStringLiteral("&Dodaj zaznaczony tekst do pliku"), QStringLiteral("&Zapisz zaznaczony tekst do pliku"),
                     QStringLiteral("Z&apis zmian w pliku"), QStringLiteral("-"), QStringLiteral("&Fonty prawego pola"),
                     QStringLiteral("&Pomoc"), QStringLiteral("-"), QStringLiteral("&Koniec")}},
        // letters are taken whatever their case, and a blank is no letter
        LettersCase{"SharedLetters",
                    {QStringLiteral("abc"), QStringLiteral("A b"), QStringLiteral("BAC d"), QStringLiteral("a")},
                    {QStringLiteral("&abc"), QStringLiteral("A &b"), QStringLiteral("BA&C d"), QStringLiteral("a")}},
        LettersCase{"OnlyPolishLetters",
                    {QStringLiteral("Żółć"), QStringLiteral("źą ęx")},
                    {QStringLiteral("Żółć"), QStringLiteral("źą ę&x")}},
        LettersCase{"Digits",
                    {QStringLiteral("1. Plik"), QStringLiteral("1 2"), QStringLiteral("Ą1")},
                    {QStringLiteral("&1. Plik"), QStringLiteral("1 &2"), QStringLiteral("Ą1")}},
        LettersCase{"NoFreeLetter",
                    {QStringLiteral("Ola"), QStringLiteral("Lao"), QStringLiteral("Al"), QStringLiteral("lalo")},
                    {QStringLiteral("&Ola"), QStringLiteral("&Lao"), QStringLiteral("&Al"), QStringLiteral("lalo")}},
        // an "&" of a caption shows as itself and is never a letter
        LettersCase{"Ampersand",
                    {QStringLiteral("& co"), QStringLiteral("C&A"), QStringLiteral("&&")},
                    {QStringLiteral("&& &co"), QStringLiteral("C&&&A"), QStringLiteral("&&&&")}},
        LettersCase{"SeparatorsTakeNothing",
                    {QString(), QStringLiteral("-"), QStringLiteral("-x")},
                    {QString(), QStringLiteral("-"), QStringLiteral("-&x")}}),
    [](const testing::TestParamInfo<LettersCase> &info) { return info.param.name; });

} // namespace
