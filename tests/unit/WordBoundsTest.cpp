/*
 * Checks where the next and previous word starts lie from a byte position, and which span is the
 * word at it. Each case is loaded into a fresh model and put to all three functions, so one row
 * ties their answers together.
 */
#include "support/QtPrinters.h"
#include "text/model/TextModel.h"
#include "text/view/WordBounds.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct WordCase
{
    const char *name;
    QByteArray text;
    qsizetype position;
    qsizetype next;
    qsizetype previous;
    WordSpan word;

    // GoogleTest finds this by argument lookup and prints the name; otherwise a failure would dump
    // the raw bytes of the struct.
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
    // A position just past the last letter still gets that word: in "ab  cd" position 2 gives 0 to
    // 2. Among spaces the span is empty.
    const WordSpan word = wordAt(model, given.position);
    EXPECT_EQ(word.start, given.word.start);
    EXPECT_EQ(word.end, given.word.end);
}

// A word is followed to its end however long it is: this one is read in
// several chunks.
const QByteArray longWord = "ab " + QByteArray(300'000, 'w') + " cd";
const qsizetype longStart = 3;
// Byte 300003, the space after the word, so the next word starts one further on.
const qsizetype longEnd = longStart + 300'000;

// Separators are stops too: from 1 in "ab, cd" the next start is the comma at 2. A line end is
// crossed whole going forward, from 2 to 4, yet going back from 4 it is a stop at 2. Literals such
// as "\x84" "ab" are split because a hex escape would otherwise swallow the letters a to f after
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordBoundsTest,
    testing::Values(WordCase{"in_a_word", "ab, cd", 1, 2, 0, {0, 2}}, WordCase{"before_spaces", "ab  cd", 2, 4, 0, {0, 2}},
                    WordCase{"in_spaces_at_a_line_start", "  ab", 1, 2, 0, {0, 0}},
                    WordCase{"at_a_line_end", "ab\r\ncd", 2, 4, 0, {0, 2}},
                    WordCase{"at_a_line_start", "ab\r\ncd", 4, 6, 2, {4, 6}},
                    WordCase{"Polish letters", "\xBF\xF3\xB3w \xE6ma", 0, 5, 0, {0, 4}},
                    WordCase{"quotation_marks_and_a_dash_belong_to_the_word", "\x84" "ab\x94 \x97" "cd\x85", 2, 5, 0, {0, 4}},
                    WordCase{"ascii_quotes_are_separators", "\"ab\" cd", 1, 3, 0, {1, 3}},
                    WordCase{"long_word_from_its_start", longWord, longStart, longEnd + 1, 0, {longStart, longEnd}},
                    WordCase{"long_word_at_its_end", longWord, longEnd, longEnd + 1, longStart, {longStart, longEnd}},
                    WordCase{"long_word_in_its_middle", longWord, longStart + 70'000, longEnd + 1, longStart, {longStart, longEnd}}),
    [](const testing::TestParamInfo<WordCase> &info) {
        // GoogleTest takes only letters, digits and underscores in a test name, so "Polish
        // letters" becomes "Polish_letters".
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

} // namespace
