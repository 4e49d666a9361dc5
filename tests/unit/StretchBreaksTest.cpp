#include "text/model/StretchBreaks.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <random>
#include <vector>

namespace {

// The bits as their definition gives them, byte by byte.
std::vector<StretchBreaks> plainBreaks(const QByteArray &text)
{
    std::vector<StretchBreaks> breaks(size_t(text.size() / 64));
    for (qsizetype at = 0; at < qsizetype(breaks.size()) * 64; ++at) {
        StretchBreaks &stretch = breaks[size_t(at / 64)];
        const std::uint64_t bit = std::uint64_t(1) << (at % 64);
        if (text[at] == '\r')
            stretch.cr |= bit;
        if (text[at] == '\n')
            stretch.lf |= bit;
    }
    return breaks;
}

// A text of every byte value, with line breaks far more often than in
// prose, so every bit position meets both kinds.
QByteArray randomText(std::mt19937 &random, qsizetype size)
{
    QByteArray text(size, Qt::Uninitialized);
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<int> byte(0, 255);
    for (char &c : text)
        c = char(kind(random) == 0 ? '\r' : kind(random) == 0 ? '\n' : byte(random));
    return text;
}

} // namespace

// The widest step runs where the processor has it, the portable one on every
// other: both must give the bits of the definition, from any start in memory.
TEST(StretchBreaks, EveryStepGivesTheBitsOfEachByte)
{
    std::mt19937 random(20270104);
    for (int round = 0; round < 200; ++round) {
        const qsizetype count = round % 70 + 1;
        const qsizetype misalignment = round % 7;
        const QByteArray padded = randomText(random, misalignment + 64 * count);
        const QByteArray text = padded.mid(misalignment);
        const std::vector<StretchBreaks> expected = plainBreaks(text);
        for (const auto steps : {&stretchbreaks::portable, &stretchbreaks::widest}) {
            std::vector<StretchBreaks> breaks(static_cast<size_t>(count));
            steps(padded.constData() + misalignment, count, breaks.data());
            for (qsizetype i = 0; i < count; ++i) {
                ASSERT_EQ(breaks[size_t(i)].cr, expected[size_t(i)].cr) << "round " << round << ", stretch " << i;
                ASSERT_EQ(breaks[size_t(i)].lf, expected[size_t(i)].lf) << "round " << round << ", stretch " << i;
            }
        }
    }
}
