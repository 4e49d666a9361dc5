/*
 * Checks that searches and counts started on a FindRunner answer through its signals, and that a
 * newer question silences the older one. Heard gathers the signals while the test waits in the
 * event loop, so nothing arrives before a qWait or qWaitFor call.
 */
#include "support/QtPrinters.h"
#include "support/TestApplication.h"
#include "text/find/FindRunner.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

TextSnapshot whole(const QByteArray &text)
{
    TextSnapshot snapshot;
    snapshot.append(text, 0, text.size());
    return snapshot;
}

struct Heard
{
    std::vector<FindCount> counts;
    std::vector<FoundMatch> matches;
    int notFound = 0;

    // The lambdas keep the address of this object, so it must not be copied or moved after
    // construction.
    explicit Heard(FindRunner &runner)
    {
        QObject::connect(&runner, &FindRunner::counted, &runner, [this](FindCount count) { counts.push_back(count); });
        QObject::connect(&runner, &FindRunner::found, &runner, [this](FoundMatch match) { matches.push_back(match); });
        QObject::connect(&runner, &FindRunner::notFound, &runner, [this] { ++notFound; });
    }
};

class FindRunnerTest : public testing::Test
{
protected:
    void SetUp() override { needApplication(); }
};

TEST_F(FindRunnerTest, TellsWhatItFoundOnTheWindowsThread)
{
    const TextSnapshot text = whole("ala ma kota, kot ma ale");
    FindRunner runner;
    Heard heard(runner);
    // The first "kot" starts at 7, before the start at 8, so the next match is bytes 13 to 16. The
    // count gives two matches, one of them before 13.
    runner.find(TextFinder(text, FindQuery(u"KOT", {})), 8, FindRunner::Direction::Next);
    runner.count(TextFinder(text, FindQuery(u"KOT", {})), 13);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.matches.empty() && !heard.counts.empty(); }, 10000));
    EXPECT_EQ(heard.matches.front(), (FoundMatch{{13, 16}, false}));
    EXPECT_EQ(heard.counts.front(), (FindCount{2, 1}));
    EXPECT_FALSE(runner.isFinding());
    EXPECT_FALSE(runner.isCounting());

    runner.find(TextFinder(text, FindQuery(u"pies", {})), 0, FindRunner::Direction::Previous);
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.notFound == 1; }, 10000));
}

// Every key asks again: only the last question is answered.
TEST_F(FindRunnerTest, ANewQuestionCancelsTheOneBefore)
{
    // The only match lies behind 64 stretches of other text, so a search has to go through all of
    // them first.
    QByteArray big(64 * TextFinder::stretchBytes, 'a');
    big.append("kot");
    const TextSnapshot text = whole(big);
    FindRunner runner;
    Heard heard(runner);
    for (const char16_t *query : {u"k", u"ko", u"kot"}) {
        runner.count(TextFinder(text, FindQuery(query, {})), 0);
        runner.find(TextFinder(text, FindQuery(query, {})), 0, FindRunner::Direction::Next);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.matches.empty() && !heard.counts.empty(); }, 20000));
    // Gives a late answer to a cancelled question time to arrive and spoil the sizes checked next.
    QTest::qWait(100);
    ASSERT_EQ(heard.counts.size(), 1u);
    ASSERT_EQ(heard.matches.size(), 1u);
    // Three bytes long, so it answers "kot" and not "k" or "ko".
    EXPECT_EQ(heard.matches.front().match, (FindMatch{big.size() - 3, big.size()}));

    runner.count(TextFinder(text, FindQuery(u"x", {})), 0);
    // The size stays 1 from the earlier count: a cancelled count reports nothing.
    runner.cancel();
    QTest::qWait(100);
    EXPECT_EQ(heard.counts.size(), 1u);
}

} // namespace
