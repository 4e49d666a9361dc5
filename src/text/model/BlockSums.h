#pragma once

#include <QtGlobal>

#include <vector>

// The bytes and lines of a line index's blocks, summed in a Fenwick tree:
// what lies before a block, and the block that holds a byte, a line or a
// character, each in time that grows with the logarithm of the blocks.
class BlockSums
{
public:
    struct Totals
    {
        qint64 bytes = 0;
        qint64 lines = 0;
        qint64 stretches = 0;

        Totals &operator+=(const Totals &more)
        {
            bytes += more.bytes;
            lines += more.lines;
            stretches += more.stretches;
            return *this;
        }
    };

    // What the index counts a block by when it looks one up; it never
    // decreases from one block to the next.
    enum class Key { Bytes, Lines, Characters };

    struct Found
    {
        qsizetype block = 0;
        Totals before;
    };

    void rebuild(const std::vector<Totals> &blocks);
    void add(qsizetype block, const Totals &change);
    Totals before(qsizetype block) const;

    // The block in which the key reaches target: the last one whose start
    // is at or before it.
    Found find(Key key, qint64 target) const;

private:
    // tree_[i] sums the blocks (i - lowest bit of i, i], counted from 1
    std::vector<Totals> tree_;
};
