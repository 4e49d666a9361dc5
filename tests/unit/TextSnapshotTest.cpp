/*
 * Checks that a snapshot taken from a text model keeps the selected bytes through later edits,
 * undo and loads, and when it shares the loaded bytes instead of copying them. The tests load a
 * text, select a range by byte offsets and take the snapshot. They then either change the model
 * and compare contents, or compare the addresses of the snapshot's chunks with those of the loaded
 * buffer.
 */
#include "support/QtPrinters.h"
#include "text/model/TextModel.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

// What a later paste delivers is the selection as it was at the copy.
TEST(TextSnapshot, KeepsTheSelectionAsItWasWhateverIsEditedSince)
{
    TextModel model;
    model.load("Pierwsza\r\nDruga");
    // Inserts at byte 8, before the line break, so the selection from 3 to 16 spans loaded and
    // typed bytes: "rwsza", " linia" and the two bytes of the line end.
    model.replace(8, 8, " linia", EditKind::Typing);
    model.select({3, 16});
    const TextSnapshot snapshot = model.selectedSnapshot();
    const QByteArray selected = model.selectedText();
    ASSERT_EQ(selected, QByteArray("rwsza linia\r\n"));

    model.replace(0, model.size(), "inne", EditKind::Typing);
    EXPECT_EQ(snapshot.bytes(), selected);
    model.undo();
    model.replace(5, 10, "x");
    EXPECT_EQ(snapshot.bytes(), selected);
    model.load("Zupełnie inny tekst");
    EXPECT_EQ(snapshot.bytes(), selected);
    EXPECT_EQ(snapshot.size(), selected.size());
}

// Taking all of a long loaded text costs no copy of it.
TEST(TextSnapshot, OfTheLoadedTextSharesItsBytes)
{
    QByteArray text("AB\r\nCD");
    // The address stays good after the move below, because moving a QByteArray hands over its
    // buffer.
    const char *const memory = text.constData();
    TextModel model;
    model.load(std::move(text));
    model.select({0, model.size()});
    QList<const char *> chunks;
    model.selectedSnapshot().forEachChunk([&chunks](QByteArrayView chunk) { chunks.append(chunk.data()); });
    EXPECT_EQ(chunks, QList<const char *>{memory});
}

struct SnapshotSizeCase
{
    const char *name;
    qsizetype from;
    qsizetype length;
    bool shared;
};

class SnapshotOfALongText : public testing::TestWithParam<SnapshotSizeCase>
{
};

// A word offered to other programs must not keep the whole text it came
// from once another one is shown; a long selection may share it.
TEST_P(SnapshotOfALongText, IsItsOwnCopyUpToTheBoundElseSharesTheLoadedBytes)
{
    QByteArray text(2 * TextSnapshot::copiedUpTo + 10, 'a');
    for (qsizetype at = 7; at < text.size(); at += 8)
        text[at] = ' ';
    // Taken after the last write to text, so both share one buffer and the model receives that
    // very memory. It also keeps the buffer alive once the model loads another text, which the
    // address check needs.
    const QByteArray loaded = text;
    TextModel model;
    model.load(std::move(text));
    const auto inLoaded = [&loaded](const char *data) {
        return data >= loaded.constData() && data < loaded.constData() + loaded.size();
    };
    model.select({GetParam().from, GetParam().from + GetParam().length});

    const TextSnapshot snapshot = model.selectedSnapshot();
    model.load("inny");
    EXPECT_EQ(snapshot.bytes(), loaded.sliced(GetParam().from, GetParam().length));
    snapshot.forEachChunk([&](QByteArrayView chunk) { EXPECT_EQ(inLoaded(chunk.data()), GetParam().shared); });
}

// The bound is inclusive: a selection of exactly copiedUpTo bytes is copied, one byte more is
// shared.
INSTANTIATE_TEST_SUITE_P(Cases, SnapshotOfALongText,
    testing::Values(
        SnapshotSizeCase{"AWord", TextSnapshot::copiedUpTo, 7, false},
        SnapshotSizeCase{"AtTheBound", 8, TextSnapshot::copiedUpTo, false},
        SnapshotSizeCase{"PastTheBound", 8, TextSnapshot::copiedUpTo + 1, true},
        SnapshotSizeCase{"TheWholeText", 0, 2 * TextSnapshot::copiedUpTo + 10, true}),
    [](const testing::TestParamInfo<SnapshotSizeCase> &info) { return info.param.name; });

} // namespace
