/*
 * Checks where the next word, the previous word and the word at a position lie in a loaded
 * TextModel. Each row gives one text and one position with the answers expected of all three
 * functions. The rows with the long word show that a search stops at the reach on either side.
 */
#include "support/QtPrinters.h"
#include "text/model/TextModel.h"
#include "text/view/LineSurrounding.h"
#include "text/view/WordBounds.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr qsizetype reach = LineSurrounding::reach;

struct WordCase
{
    const char *name;
    QByteArray text;
    qsizetype position;
    qsizetype next;
    qsizetype previous;
    WordSpan word;

    // GoogleTest finds this function through its argument and prints the row's name, not its text,
    // which can be longer than three times the reach.
    friend void PrintTo(const WordCase &given, std::ostream *out) { *out << given.name; }
};

class WordBoundsTest : public testing::TestWithParam<WordCase>
{
};

TEST_P(WordBoundsTest, findsWordsNearThePosition)
{
    const WordCase &given = GetParam();
    TextModel model;
    model.load(given.text);
    EXPECT_EQ(nextWordStart(model, given.position), given.next);
    EXPECT_EQ(previousWordStart(model, given.position), given.previous);
    const WordSpan word = wordAt(model, given.position);
    EXPECT_EQ(word.start, given.word.start);
    EXPECT_EQ(word.end, given.word.end);
}

// A word longer than the surrounding is cut at its reach: no key decodes a
// whole line of megabytes to find a word's end.
const QByteArray longWord = "ab " + QByteArray(3 * reach, 'w') + " cd";
// The word starts after the 3 bytes of "ab " and ends where the space before "cd" stands.
const qsizetype longStart = 3;
const qsizetype longEnd = longStart + 3 * reach;

// Positions count bytes. Spaces at a line's start are a span of their own, and a line break stops
// the search: in "ab\r\ncd" the next start from 2 is 4, and the previous one from 4 is 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordBoundsTest,
    testing::Values(WordCase{"in_a_word", "ab, cd", 1, 2, 0, {0, 2}}, WordCase{"before_spaces", "ab  cd", 2, 4, 0, {0, 2}},
                    WordCase{"in_spaces_at_a_line_start", "  ab", 1, 2, 0, {0, 2}},
                    WordCase{"at_a_line_end", "ab\r\ncd", 2, 4, 0, {0, 2}},
                    WordCase{"at_a_line_start", "ab\r\ncd", 4, 6, 2, {4, 6}},
                    WordCase{"Polish letters", "\xBF\xF3\xB3w \xE6ma", 0, 5, 0, {0, 4}},
                    WordCase{"long_word_from_its_start", longWord, longStart, longStart + reach, 0, {longStart, longStart + reach}},
                    WordCase{"long_word_at_its_end", longWord, longEnd, longEnd + 1, longEnd - reach, {longEnd - reach, longEnd}},
                    WordCase{"long_word_in_its_middle", longWord, longStart + reach + 7, longStart + 2 * reach + 7, longStart + 7,
                             {longStart + 7, longStart + 2 * reach + 7}}),
    [](const testing::TestParamInfo<WordCase> &info) {
        // GoogleTest takes no spaces in a test's name, so "Polish letters" becomes
        // "Polish_letters".
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

} // namespace
