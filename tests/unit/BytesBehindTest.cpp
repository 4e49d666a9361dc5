#include "text/disk/BytesBehind.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

// A pass that copies what it has not seen yet, so that what it saw, in
// what order and how often, shows in the copy.
struct Copying
{
    QByteArray seen;
    BytesBehind::Pass pass()
    {
        return [this](QByteArrayView readSoFar) { seen += readSoFar.sliced(seen.size()); };
    }
};

QByteArray numbered(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + i / 251);
    return bytes;
}

} // namespace

// However the read goes, the pass sees every byte once and in order: on its
// own core for a large buffer, on the reading thread for a small one, and
// on the reading thread again once the buffer is to move.
TEST(BytesBehind, PassSeesEveryByteOnceInOrder)
{
    const QByteArray file = numbered(3 * BytesBehind::leastBytes / 2);
    for (const qsizetype size : {qsizetype(4096), BytesBehind::leastBytes, file.size()}) {
        for (const bool moves : {false, true}) {
            SCOPED_TRACE(testing::Message() << size << " bytes" << (moves ? ", the buffer moving halfway" : ""));
            QByteArray buffer(size, Qt::Uninitialized);
            Copying copying;
            BytesBehind behind(buffer, copying.pass());
            for (qsizetype filled = 0; filled < size;) {
                const qsizetype piece = std::min<qsizetype>(size - filled, 1 << 16);
                if (moves && filled >= size / 2 && buffer.capacity() == size) {
                    behind.stop();
                    buffer.reserve(2 * size);
                }
                std::memcpy(buffer.data() + filled, file.constData() + filled, size_t(piece));
                filled += piece;
                behind.readUpTo(QByteArrayView(buffer).first(filled));
            }
            behind.finish(buffer);
            EXPECT_EQ(copying.seen, file.first(size));
        }
    }
}

// What the pass throws on its own core reaches the reader when the read
// ends, instead of ending the program, and the pass is not run again.
TEST(BytesBehind, WhatThePassThrowsIsThrownAtTheEnd)
{
    const QByteArray file = numbered(2 * BytesBehind::leastBytes);
    std::atomic<int> passes = 0;
    BytesBehind behind(file, [&passes](QByteArrayView) {
        ++passes;
        throw std::runtime_error("no room");
    });
    behind.readUpTo(file);
    // the pass has run on its core before the read goes on
    const auto start = std::chrono::steady_clock::now();
    while (passes == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(3))
        std::this_thread::yield();
    ASSERT_EQ(passes, 1);
    behind.readUpTo(file);
    EXPECT_THROW(behind.finish(file), std::runtime_error);
    EXPECT_EQ(passes, 1);
}
