/*
 * Checks TextFinder in two ways: against fixed texts whose match positions are written out, and
 * against PlainFind, whose answers are the measure for random texts. Texts are turned into code
 * page bytes first, so positions count bytes. They reach the finder as a TextSnapshot, in one
 * part, cut at random, or taken from an edited TextModel, and the answers must not depend on the
 * cutting. The last tests cover the search going round the text's ends and stopping on request.
 */
#include "support/PlainFind.h"
#include "support/QtPrinters.h"
#include "text/find/TextFinder.h"
#include "text/model/TextModel.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <array>
#include <vector>

// Googletest finds this by argument-dependent lookup when a comparison fails, so it stands in the
// global namespace beside FindMatch; in the unnamed namespace below the lookup would miss it.
void PrintTo(const FindMatch &match, std::ostream *out)
{
    *out << "[" << match.start << ", " << match.end << ")";
}

namespace {

QByteArray windows1250(QStringView text)
{
    // Each letter becomes one byte, so the second word of żółw ŻÓŁW starts at 5, where UTF-8 would
    // put it at 8.
    return codepage::fromUnicode(text);
}

// The text in one part.
TextSnapshot whole(const QByteArray &text)
{
    TextSnapshot snapshot;
    snapshot.append(text, 0, text.size());
    return snapshot;
}

std::vector<qsizetype> startsOf(const std::vector<FindMatch> &matches)
{
    std::vector<qsizetype> starts;
    for (const FindMatch &match : matches)
        starts.push_back(match.start);
    return starts;
}

struct FindCase
{
    const char *name;
    QString text;
    QString query;
    FindOptions options;
    std::vector<qsizetype> starts;

    friend void PrintTo(const FindCase &given, std::ostream *out) { *out << given.name; }
};

class TextFinderCases : public testing::TestWithParam<FindCase>
{
};

TEST_P(TextFinderCases, findsWhatTheQueryMeans)
{
    const FindCase &given = GetParam();
    const TextFinder finder(whole(windows1250(given.text)), FindQuery(given.query, given.options));
    EXPECT_EQ(startsOf(finder.matchesIn(0, finder.size())), given.starts);
    const auto count = finder.count(finder.size());
    ASSERT_TRUE(count);
    EXPECT_EQ(count->total, qsizetype(given.starts.size()));
}

// The flags are positional: case, marks, whole words. An unset flag is the looser choice, so {}
// ignores case and marks and also looks inside words.
constexpr FindOptions anyCase{};
constexpr FindOptions matchCase{true, false, false};
constexpr FindOptions matchMarks{false, true, false};
constexpr FindOptions wholeWords{false, false, true};

// In the row of kot words, kotek and skot are passed over, and so is the one at 15, since the
// underscore counts as part of a word; brackets do not, which leaves 0, 21 and 26. In aaaaa the
// search goes on at a match's end, so it gives 0 and 2, not 1 or 3. The texts with a question mark
// make sure that a query character the text cannot hold is not swapped for one and then found.
INSTANTIATE_TEST_SUITE_P(TextFinder, TextFinderCases, testing::Values(
    FindCase{"without marks finds every way of writing it", QStringLiteral("żółw ŻÓŁW Żółw zolw"), QStringLiteral("zolw"), anyCase, {0, 5, 10, 15}},
    FindCase{"with marks finds every way too", QStringLiteral("żółw ŻÓŁW Żółw zolw"), QStringLiteral("ŻÓŁW"), anyCase, {0, 5, 10, 15}},
    FindCase{"Polskie litery keep zolw from żółw", QStringLiteral("żółw ŻÓŁW Żółw zolw ZOLW"), QStringLiteral("zolw"), matchMarks, {15, 20}},
    FindCase{"Polskie litery still ignore the case", QStringLiteral("żółw ŻÓŁW Żółw zolw"), QStringLiteral("żółw"), matchMarks, {0, 5, 10}},
    FindCase{"Wielkość liter keeps Żółw from ŻÓŁW", QStringLiteral("żółw ŻÓŁW Żółw Zolw"), QStringLiteral("Żółw"), matchCase, {10, 15}},
    FindCase{"both toggles find only the same bytes", QStringLiteral("żółw ŻÓŁW Żółw Zolw"), QStringLiteral("Żółw"), FindOptions{true, true, false}, {10}},
    FindCase{"gzegzolka finds GŻEGŻÓŁKA", QStringLiteral("Ptak: GŻEGŻÓŁKA."), QStringLiteral("gzegzolka"), anyCase, {6}},
    FindCase{"đ is d", QStringLiteral("Đurđevac"), QStringLiteral("durdevac"), anyCase, {0}},
    FindCase{"the sharp s is not ss", QStringLiteral("Straße Strasse"), QStringLiteral("straße"), anyCase, {0}},
    FindCase{"matches follow each other without overlapping", QStringLiteral("aaaaa"), QStringLiteral("aa"), anyCase, {0, 2}},
    FindCase{"whole words skip a word's inside", QStringLiteral("kot kotek skot kot_ (kot) Kot"), QStringLiteral("kot"), wholeWords, {0, 21, 26}},
    FindCase{"whole words take a query of other characters anywhere", QStringLiteral("a--b--"), QStringLiteral("--"), wholeWords, {1, 4}},
    FindCase{"whole words end at a line break", QStringLiteral("kot\r\nkot"), QStringLiteral("kot"), wholeWords, {0, 5}},
    FindCase{"a letter the code page lacks matches nothing", QStringLiteral("zolw ?olw"), QStringLiteral("жolw"), anyCase, {}},
    FindCase{"a zero character matches nothing", QStringLiteral("a?b"), QStringLiteral("a\0b"), anyCase, {}},
    FindCase{"an empty query matches nothing", QStringLiteral("abc"), QString(), anyCase, {}},
    FindCase{"a line break in the query is CR LF", QStringLiteral("raz\r\ndwa\r\n"), QStringLiteral("z\ndw"), anyCase, {2}},
    FindCase{"a lone CR in the query is CR LF", QStringLiteral("raz\r\ndwa"), QStringLiteral("z\rd"), anyCase, {2}},
    FindCase{"a line break is found whole, never its half", QStringLiteral("a\r\nb\r\n"), QStringLiteral("\n"), anyCase, {1, 4}}));

// A snapshot of text in parts cut at random, each in a buffer of its own
// with bytes before and after it, small parts beside long ones.
TextSnapshot cutAtRandom(const QByteArray &text, QRandomGenerator &random)
{
    TextSnapshot snapshot;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype most = random.bounded(3) == 0 ? 8 : 9000;
        // bounded leaves out its upper end, so the length runs from 1 to most: no part is empty
        // and the loop moves on each turn.
        const qsizetype length = std::min<qsizetype>(text.size() - at, 1 + random.bounded(int(most)));
        // A read past a part's edge would meet these letters, and z is one that the random texts
        // and queries use, so it could show as a wrong match.
        const QByteArray buffer = "xyz" + text.mid(at, length) + "zyx";
        snapshot.append(buffer, 3, length);
        at += length;
    }
    return snapshot;
}

// Letters with their cases and marks, words, line breaks and the rest.
QByteArray randomText(QRandomGenerator &random, qsizetype length)
{
    // The CR stands for a whole line break: the loop enters CR LF for it, so no lone half gets
    // into the text. As the pair is two bytes, the text may end one byte longer than asked.
    static const QByteArray alphabet = windows1250(QStringLiteral("zZżŻźŹoOóÓlLłŁwWaAąĄ _-.1\r"));
    QByteArray text;
    while (text.size() < length) {
        const char c = alphabet[random.bounded(int(alphabet.size()))];
        text += c == '\r' ? QByteArray("\r\n") : QByteArray(1, c);
    }
    return text;
}

// A query that the text may hold: part of it, its letters changed in case or
// marks now and then, its start or end cut inside a line break.
QString randomQuery(const QByteArray &text, QRandomGenerator &random)
{
    static const QString variants = QStringLiteral("zZżŻźŹoOóÓlLłŁwWaAąĄ");
    const qsizetype length = 1 + random.bounded(5);
    const qsizetype start = random.bounded(int(std::max<qsizetype>(1, text.size() - length)));
    QString query = codepage::toUnicode(QByteArrayView(text).sliced(start, std::min(length, text.size() - start)));
    for (QChar &c : query) {
        // The new letter is drawn from the whole list, not just from the forms of the old one: a z
        // may become Ż but also o, so a query may have no match at all. Spaces, signs and line
        // breaks stay.
        if (random.bounded(3) == 0 && variants.contains(c))
            c = variants[random.bounded(int(variants.size()))];
    }
    return query;
}

// The finder and the plain find agree on every question, whatever the toggles and the parts.
TEST(TextFinder, AgreesWithAPlainFindOverRandomTextsAndParts)
{
    // The fixed seed makes the same rounds on every run, so a round named by the trace below can
    // be repeated.
    QRandomGenerator random(20270104);
    for (int round = 0; round < 300; ++round) {
        const QByteArray text = randomText(random, random.bounded(2) ? 40 : 30000);
        const QString query = randomQuery(text, random);
        const FindOptions options{random.bounded(2) == 1, random.bounded(2) == 1, random.bounded(2) == 1};
        const PlainFind plain(text, query, options);
        const TextFinder finder(cutAtRandom(text, random), FindQuery(query, options));
        ASSERT_EQ(finder.size(), text.size());
        SCOPED_TRACE(testing::Message() << "round " << round << ", query " << query.toStdString() << ", case "
                                        << options.matchCase << ", marks " << options.matchMarks << ", words "
                                        << options.wholeWords);
        const qsizetype n = plain.length();
        const std::vector<qsizetype> all = plain.all();
        const qsizetype mark = random.bounded(int(text.size() + 1));
        const auto count = finder.count(mark);
        ASSERT_TRUE(count);
        EXPECT_EQ(count->total, qsizetype(all.size()));
        EXPECT_EQ(count->before, std::count_if(all.begin(), all.end(), [mark](qsizetype s) { return s < mark; }));

        for (int look = 0; look < 8; ++look) {
            const qsizetype from = random.bounded(int(text.size() + 1));
            const auto next = finder.next(from);
            const auto plainNext = plain.firstFrom(from);
            const auto plainFirst = plain.firstFrom(0);
            ASSERT_EQ(bool(next), bool(plainFirst));
            if (next) {
                EXPECT_EQ(next->match.start, plainNext ? *plainNext : *plainFirst);
                EXPECT_EQ(next->match.end, next->match.start + n);
                EXPECT_EQ(next->wrapped, !plainNext);
            }
            const auto previous = finder.previous(from);
            const auto plainPrevious = plain.lastBefore(from);
            if (previous) {
                EXPECT_EQ(previous->match.start, plainPrevious ? *plainPrevious : *plain.lastBefore(text.size()));
                EXPECT_EQ(previous->wrapped, !plainPrevious);
            }
            const qsizetype to = from + random.bounded(200);
            // matchesIn also gives matches that only reach into the range. With n = 4 and from =
            // 10 the earliest start is 7, whose last byte is at 10; the latest is to - 1, whose
            // first byte is the range's last.
            EXPECT_EQ(startsOf(finder.matchesIn(from, to)),
                      plain.matchesFrom(from - n + 1, std::min(to - 1, text.size() - n)));
            // Unlike matchesIn, firstIn wants the whole match inside the range. The -1 stands for
            // no match on both sides, so a hit on one side only fails as well.
            const auto first = finder.firstIn(from, to);
            const auto plainFirstIn = plain.firstFrom(from);
            EXPECT_EQ(first ? first->start : -1,
                      plainFirstIn && *plainFirstIn + n <= to ? *plainFirstIn : -1);
            const auto last = finder.lastIn(from, to);
            const auto plainLastIn = plain.lastBefore(std::min(to, text.size()));
            EXPECT_EQ(last ? last->start : -1, plainLastIn && *plainLastIn >= from ? *plainLastIn : -1);
        }
    }
}

// A match that reaches over a stretch's end, where the stop token is looked at, is found whole.
TEST(TextFinder, FindsMatchesAcrossStretchesAndEditedPieces)
{
    const qsizetype stretch = TextFinder::stretchBytes;
    QByteArray text(3 * stretch, 'x');
    // With S for the stretch, the first match has two bytes on each side of S, the second one byte
    // before 2S and three after it, the third lies inside a stretch, and the last ends exactly at
    // the text's end.
    const std::array<qsizetype, 4> at = {stretch - 2, 2 * stretch - 1, 2 * stretch + 5, 3 * stretch - 4};
    for (const qsizetype start : at)
        text.replace(start, 4, windows1250(u"Żółw"));
    TextModel model;
    model.load(text);
    // edits cut the text into pieces around the matches
    model.replace(10, 10, "y");
    // The y at 10 has moved the text on by one, so this cut falls between the first and second
    // byte of the first match. The two letters go again in reverse order, as removing the one at
    // 10 first would shift this one.
    model.replace(stretch, stretch, "y");
    model.replace(stretch, stretch + 1, QByteArray());
    model.replace(10, 11, QByteArray());
    ASSERT_EQ(model.wholeText(), text);
    const TextFinder finder(model.snapshot(), FindQuery(u"zolw", {}));
    EXPECT_EQ(startsOf(finder.matchesIn(0, finder.size())), std::vector<qsizetype>(at.begin(), at.end()));
    EXPECT_EQ(finder.previous(finder.size())->match.start, at.back());
}

TEST(TextFinder, GoesOnFromTheStartPastTheEndAndBack)
{
    const TextFinder finder(whole("ab ab ab"), FindQuery(u"ab", {}));
    EXPECT_EQ(finder.next(4), (FoundMatch{{6, 8}, false}));
    EXPECT_EQ(finder.next(7), (FoundMatch{{0, 2}, true}));
    EXPECT_EQ(finder.previous(5), (FoundMatch{{3, 5}, false}));
    // The match at 0 ends at 2, past position 1, so it does not count as before it and the search
    // wraps to the last.
    EXPECT_EQ(finder.previous(1), (FoundMatch{{6, 8}, true}));
    EXPECT_EQ(finder.count(3), (FindCount{3, 1}));
    EXPECT_FALSE(TextFinder(whole("ab"), FindQuery(u"x", {})).next(0));
}

// A stopped search gives nothing rather than a count that is short.
TEST(TextFinder, StopsWhenAsked)
{
    const TextFinder finder(whole(QByteArray(3 * TextFinder::stretchBytes, 'a')), FindQuery(u"b", {}));
    std::stop_source stop;
    stop.request_stop();
    // Without the stop this would give a count of zero, which is an answer; the empty optional
    // says that there is none.
    EXPECT_FALSE(finder.count(0, stop.get_token()));
    EXPECT_FALSE(finder.next(0, stop.get_token()));
    EXPECT_FALSE(finder.previous(0, stop.get_token()));
}

} // namespace
