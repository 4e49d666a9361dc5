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
    const char *const memory = text.constData();
    TextModel model;
    model.load(std::move(text));
    model.select({0, model.size()});
    QList<const char *> chunks;
    model.selectedSnapshot().forEachChunk([&chunks](QByteArrayView chunk) { chunks.append(chunk.data()); });
    EXPECT_EQ(chunks, QList<const char *>{memory});
}

} // namespace
