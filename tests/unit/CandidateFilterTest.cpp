#include "text/find/CandidateFilter.h"
#include "text/find/FoldTable.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Where a match starts, looked for byte by byte.
const uchar *plainNext(const uchar *from, const uchar *last, QByteArrayView needle, const FoldTable &fold)
{
    for (; from <= last; ++from) {
        bool all = true;
        for (qsizetype i = 0; i < needle.size() && all; ++i)
            all = fold[from[i]] == uchar(needle[i]);
        if (all)
            return from;
    }
    return from;
}

} // namespace

// The widest step runs where the processor has it, a byte at a step on every
// other processor: both must stop at the same places, every match among them.
TEST(CandidateFilter, EveryStepWidthStopsAtEveryMatch)
{
    std::mt19937 random(20270104);
    const FoldTable &fold = FoldTable::of({});
    // Polish letters of both cases, their plain forms and a few others, so
    // that folding matters at every byte
    const QByteArray alphabet("zZoOlLwW\xbf\xaf\xf3\xd3\xb3\xa3 \r\n.");
    std::uniform_int_distribution<int> letter(0, int(alphabet.size()) - 1);
    for (int round = 0; round < 300; ++round) {
        QByteArray text(64 + round % 150, Qt::Uninitialized);
        for (char &c : text)
            c = alphabet[letter(random)];
        QByteArray needle(1 + round % 4, Qt::Uninitialized);
        for (char &c : needle)
            c = char(fold[uchar(alphabet[letter(random)])]);
        // the needle's length from the last position on must be readable
        const QByteArray padded = text + QByteArray(needle.size(), ' ');
        const auto *begin = reinterpret_cast<const uchar *>(padded.constData());
        const uchar *last = begin + text.size() - needle.size();
        std::vector<qsizetype> matches;
        for (const uchar *at = plainNext(begin, last, needle, fold); at <= last; at = plainNext(at + 1, last, needle, fold))
            matches.push_back(at - begin);
        std::vector<std::vector<qsizetype>> candidatesOf;
        for (const auto steps : {CandidateFilter::Steps::Widest, CandidateFilter::Steps::ByteByByte}) {
            const CandidateFilter filter(needle, fold.entries(), steps);
            std::vector<qsizetype> candidates;
            for (const uchar *at = filter.next(begin, last); at <= last; at = filter.next(at + 1, last))
                candidates.push_back(at - begin);
            // a candidate is compared whole afterwards: there may be more of them, never fewer
            for (qsizetype match : matches)
                ASSERT_TRUE(std::binary_search(candidates.begin(), candidates.end(), match)) << "round " << round << " at " << match;
            candidatesOf.push_back(candidates);
        }
        ASSERT_EQ(candidatesOf[0], candidatesOf[1]) << "round " << round;
    }
}
