/*
 * Checks that SortedNames sorts names by a locale's collation and tells, as names arrive, which of
 * them lands at a chosen place. The place tests compare insert's answers with known or counted
 * ones; the order tests insert the same names in changing orders, then call sort before toList and
 * expect one fixed list. The shuffles use fixed seeds, so a failing round can be repeated.
 */
#include "folder/SortedNames.h"
#include "support/QtPrinters.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>

namespace {

QStringList numberedNames(int count)
{
    QStringList names;
    // Starts at 1 and pads to three digits, so that plain string order is the number order: f002
    // comes before f010.
    for (int i = 1; i <= count; ++i)
        names.append(QStringLiteral("f%1.txt").arg(i, 3, 10, QLatin1Char('0')));
    return names;
}

// The names that landed exactly at place 100 while the names arrived.
QStringList landedAtHundred(const QStringList &arriving, const NameCollator &collator)
{
    // Places count from zero: place 100 is the hundred-and-first name in order.
    SortedNames names(collator, 100);
    QStringList landed;
    for (const QString &name : arriving) {
        if (names.insert(name))
            landed.append(name);
    }
    return landed;
}

// With ascending names the i-th goes to the end, at place i - 1: f101 is the one that meets place
// 100, and a hundred names fill places 0 to 99 without reaching it.
TEST(SortedNames, NamesInOrderLandAtPlaceHundredOnce)
{
    const NameCollator collator(QLocale(QLocale::English));
    EXPECT_EQ(landedAtHundred(numberedNames(150), collator), QStringList{QStringLiteral("f101.txt")});
    EXPECT_TRUE(landedAtHundred(numberedNames(100), collator).isEmpty());
}

// A descending name goes in front of the earlier ones, at place 0; pushing another name onto place
// 100 is not a landing.
TEST(SortedNames, NamesInDescendingOrderNeverLandAtPlaceHundred)
{
    QStringList names = numberedNames(150);
    std::reverse(names.begin(), names.end());
    EXPECT_TRUE(landedAtHundred(names, NameCollator(QLocale(QLocale::English))).isEmpty());
}

// Tracking the place without counting must agree with counting.
TEST(SortedNames, TellsEveryLandingAtPlaceHundredInAnyOrder)
{
    const NameCollator collator(QLocale(QLocale::English));
    std::mt19937 random(2003);
    for (int round = 0; round < 20; ++round) {
        QStringList arriving = numberedNames(250);
        std::shuffle(arriving.begin(), arriving.end(), random);
        SortedNames names(collator, 100);
        QStringList sorted;
        for (const QString &name : arriving) {
            sorted.insert(std::lower_bound(sorted.begin(), sorted.end(), name), name);
            // The names are unique, so indexOf finds the one just put in. They differ in digits
            // alone, where lower_bound's plain order agrees with the collator's.
            ASSERT_EQ(names.insert(name), sorted.indexOf(name) == 100) << "round " << round << ", " << name.toStdString();
        }
        names.sort();
        ASSERT_EQ(names.toList(), sorted);
    }
}

class SortedNamesOrder : public testing::TestWithParam<const char *>
{
};

TEST_P(SortedNamesOrder, IgnoresLetterCaseWhateverTheArrivalOrder)
{
    const NameCollator collator(QLocale(QString::fromLatin1(GetParam())));
    const QStringList sorted{QStringLiteral("a.txt"), QStringLiteral("B.txt"), QStringLiteral("c.txt"), QStringLiteral("D.txt")};
    for (const bool reversed : {false, true}) {
        QStringList arriving = sorted;
        // This gives B, a, c, D; the other branch gives D, c, B, a. An order by character codes
        // would put both capitals first.
        if (!reversed)
            std::swap(arriving[0], arriving[1]);
        else
            std::reverse(arriving.begin(), arriving.end());
        SortedNames names(collator, 100);
        for (const QString &name : std::as_const(arriving))
            names.insert(name);
        names.sort();
        EXPECT_EQ(names.toList(), sorted) << (reversed ? "reversed" : "shuffled");
    }
}

// Names alike far past the first bytes of their keys, and names alike but
// for letter case, whose keys are equal: the order holds in any arrival order.
TEST_P(SortedNamesOrder, NamesAlikeFarIntoTheirKeysKeepOneOrder)
{
    const NameCollator collator(QLocale(QString::fromLatin1(GetParam())));
    // Digits compare as characters, so 10 comes before 2, and of the two names equal but for case
    // the capital comes first.
    const QStringList sorted{QStringLiteral("Przychodzi baba do lekarza 1.txt"), QStringLiteral("przychodzi baba do lekarza 1.txt"),
                             QStringLiteral("przychodzi baba do lekarza 10.txt"), QStringLiteral("przychodzi baba do lekarza 2.txt"),
                             QStringLiteral("przychodzi baba do lekarza.txt")};
    std::mt19937 random(1250);
    for (int round = 0; round < 10; ++round) {
        QStringList arriving = sorted;
        std::shuffle(arriving.begin(), arriving.end(), random);
        SortedNames names(collator, 2);
        for (const QString &name : std::as_const(arriving))
            names.insert(name);
        names.sort();
        ASSERT_EQ(names.toList(), sorted) << "round " << round;
    }
}

// C is what a process started with LANG=C or C.UTF-8 gets
INSTANTIATE_TEST_SUITE_P(Locales, SortedNamesOrder, testing::Values("pl_PL", "en_US", "C"),
    [](const testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

} // namespace
