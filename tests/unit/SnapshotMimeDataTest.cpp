#include "support/QtPrinters.h"
#include "text/view/SnapshotMimeData.h"

#include <gtest/gtest.h>

namespace {

// Another program's ask comes through the event loop: a text too big for the
// memory left gives nothing instead of ending the program.
TEST(SnapshotMimeData, GivesNoTextWhereNoMemoryHoldsIt)
{
    TextSnapshot beyondMemory;
    // no allocation of this many characters can succeed; none of them is read
    beyondMemory.append(QByteArray("ab"), 0, qsizetype(1) << 62);
    const SnapshotMimeData data(std::move(beyondMemory));
    EXPECT_TRUE(data.hasText());
    EXPECT_EQ(data.text(), QString());
    EXPECT_EQ(data.data(QStringLiteral("text/plain")), QByteArray());
}

} // namespace
