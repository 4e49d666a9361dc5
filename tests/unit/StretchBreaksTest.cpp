#include "text/model/StretchBreaks.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <random>
#include <vector>

namespace {

// What the stretches hold by the definition, byte by byte, up to the first
// with a zero byte: the place after each LF from the second byte on, and the
// bits of the bytes where a CR and the byte after it are no CR LF pair.
struct PlainLines
{
    qsizetype stretches = 0;
    std::vector<quint32> ends;
    std::uint64_t unpaired = 0;
};

PlainLines plainLines(const QByteArray &text, qsizetype count)
{
    PlainLines lines;
    const qsizetype zero = text.indexOf('\0');
    // the stretches before the first that holds a zero byte
    lines.stretches = zero < 0 || zero >= 64 * count ? count : zero / 64;
    for (qsizetype at = 0; at < 64 * lines.stretches; ++at) {
        if (text[at + 1] == '\n')
            lines.ends.push_back(quint32(at + 2));
        if ((text[at] == '\r') != (text[at + 1] == '\n'))
            lines.unpaired |= std::uint64_t(1) << (at % 64);
    }
    return lines;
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
// other: both must give what the definition gives, from any start in memory,
// with stretches of no line end up to stretches of nothing but, and a zero
// byte anywhere.
TEST(StretchBreaks, EveryStepGivesTheLineEndsAndUnpairedBytes)
{
    std::mt19937 random(20270104);
    for (int round = 0; round < 200; ++round) {
        const qsizetype count = round % 70 + 1;
        const qsizetype misalignment = round % 7;
        QByteArray padded = randomText(random, misalignment + 64 * count + 1).replace('\0', 'z');
        if (round % 10 == 0)
            padded.fill('\n');
        if (round % 3 == 1)
            padded[misalignment + qsizetype(random() % quint64(64 * count + 1))] = '\0';
        const QByteArray text = padded.mid(misalignment);
        const PlainLines expected = plainLines(text, count);
        for (const auto steps : {&stretchbreaks::portable, &stretchbreaks::widest}) {
            std::vector<quint32> ends(size_t(64 * count + stretchbreaks::endsSpare));
            std::uint64_t unpaired = 0;
            const stretchbreaks::Taken taken = steps(padded.constData() + misalignment, count, ends.data(), unpaired);
            ASSERT_EQ(taken.stretches, expected.stretches) << "round " << round;
            ends.resize(size_t(taken.ends));
            ASSERT_EQ(ends, expected.ends) << "round " << round;
            ASSERT_EQ(unpaired, expected.unpaired) << "round " << round;
        }
    }
}
