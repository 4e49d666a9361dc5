#include "text/disk/ContentHash.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <vector>

// Bytes written piece by piece and the same bytes read whole get one hash,
// wherever the pieces are cut: at, around and between the blocks hashed.
TEST(ContentHash, IsTheSameHoweverTheBytesAreCut)
{
    QByteArray bytes(3 * 1024 * 1024 + 7, Qt::Uninitialized);
    QRandomGenerator random(18);
    random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    const size_t whole = ContentHash::of(bytes);
    const qsizetype block = 1024 * 1024;
    const std::vector<std::vector<qsizetype>> cutsTried{
        {0}, {1}, {block - 1}, {block}, {block + 1}, {5, 6, 7}, {block - 1, block + 1, 2 * block, 3 * block + 6}};
    for (const std::vector<qsizetype> &cuts : cutsTried) {
        ContentHash pieces;
        qsizetype from = 0;
        for (const qsizetype cut : cuts) {
            pieces.add(QByteArrayView(bytes).sliced(from, cut - from));
            from = cut;
        }
        pieces.add(QByteArrayView(bytes).sliced(from));
        EXPECT_EQ(pieces.result(), whole) << "first cut at " << cuts.front();
    }
    QByteArray changed = bytes;
    changed[2 * block + 3] = char(changed[2 * block + 3] ^ 1);
    EXPECT_NE(ContentHash::of(changed), whole);
    EXPECT_NE(ContentHash::of(bytes.chopped(1)), whole);
}
