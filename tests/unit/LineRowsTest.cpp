#include "text/view/LineRows.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <vector>

namespace {

// Numbers set on lines and lines replaced at random, beside a plain list of
// one number a line: enough lines for many blocks, replacements within one
// block, across several, and pastes that make a block too long.
TEST(LineRows, answerAsAPlainListOfLinesAfterEveryChange)
{
    std::mt19937 random(7);
    const auto below = [&](qsizetype bound) { return qsizetype(random() % quint64(bound)); };
    std::vector<qsizetype> plain(2000, 0);
    LineRows rows;
    rows.reset(qsizetype(plain.size()));
    for (int step = 0; step < 3000; ++step) {
        const qsizetype count = qsizetype(plain.size());
        if (step % 3 != 0) {
            const qsizetype line = below(count);
            const qsizetype value = below(5) - 1;
            plain[size_t(line)] = value;
            rows.set(line, value);
        } else {
            const qsizetype first = below(count);
            const qsizetype last = std::min(count - 1, first + (step % 30 == 0 ? below(700) : below(3)));
            const qsizetype lines = step % 45 == 0 ? 1 + below(900) : 1 + below(3);
            plain.erase(plain.begin() + first, plain.begin() + last + 1);
            plain.insert(plain.begin() + first, size_t(lines), 0);
            rows.replace(first, last, lines);
        }
        ASSERT_EQ(rows.lineCount(), qsizetype(plain.size())) << "step " << step;
        const qsizetype line = below(qsizetype(plain.size()) + 1);
        ASSERT_EQ(rows.before(line), std::accumulate(plain.begin(), plain.begin() + line, qsizetype(0))) << "step " << step;
        if (line < qsizetype(plain.size())) {
            ASSERT_EQ(rows.of(line), plain[size_t(line)]) << "step " << step;
        }
    }
    for (qsizetype line = 0; line <= qsizetype(plain.size()); ++line)
        ASSERT_EQ(rows.before(line), std::accumulate(plain.begin(), plain.begin() + line, qsizetype(0))) << "line " << line;
}

} // namespace
