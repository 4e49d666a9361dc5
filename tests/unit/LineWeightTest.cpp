#include "text/model/LineIndex.h"
#include "text/model/LineWeight.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

// The multiplication gives the division's answer for every unit and every
// line length of 32 bits: at the units' multiples, one on either side, and
// at the ends of the range, where a rounded reciprocal would be off by one.
TEST(LineWeight, IsTheDivisionsAnswerForEveryLengthAndUnit)
{
    const qsizetype units[] = {1, 2, 3, 7, 80, 4096, 65537, qsizetype(1) << 31, (qsizetype(1) << 32) - 1,
                               qsizetype(1) << 32, LineIndex::everyLineOne};
    std::mt19937_64 random(20270104);
    for (const qsizetype unit : units) {
        const LineWeight weight(unit);
        std::vector<quint64> lengths = {2, 3, 4, 5, std::numeric_limits<quint32>::max(), std::numeric_limits<quint32>::max() - 1};
        for (quint64 multiple = 1; multiple < 5; ++multiple) {
            for (const qint64 around : {-1, 0, 1})
                lengths.push_back(quint64(unit) * multiple + 2 + quint64(around));
        }
        for (int i = 0; i < 1000; ++i)
            lengths.push_back(random() % (quint64(1) << 32));
        for (const quint64 length : lengths) {
            if (length < 2 || length > std::numeric_limits<quint32>::max())
                continue;
            // the text without its CR LF fills as many units as it needs, at least one
            const qint64 text = qint64(length) - 2;
            const qint64 expected = text == 0 ? 1 : (text - 1) / unit + 1;
            ASSERT_EQ(weight.of(quint32(length)), expected) << "unit " << unit << ", length " << length;
        }
    }
}
