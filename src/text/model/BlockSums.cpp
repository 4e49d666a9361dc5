/*
 * Sums blocks in a Fenwick tree whose slot 0 stays empty. rebuild fixes the number of blocks, so
 * add, before and find work only for that number until the next rebuild.
 */
#include "text/model/BlockSums.h"

#include "text/rules/PaneCapacity.h"

#include <bit>

namespace {

qint64 valueOf(BlockSums::Key key, const BlockSums::Totals &totals)
{
    switch (key) {
    case BlockSums::Key::Bytes:
        return totals.bytes;
    case BlockSums::Key::Lines:
        return totals.lines;
    case BlockSums::Key::Characters:
        break;
    }
    return charactersOf(totals.bytes, totals.lines);
}

} // namespace

void BlockSums::rebuild(const std::vector<Totals> &blocks)
{
    tree_.assign(blocks.size() + 1, {});
    const qsizetype count = qsizetype(blocks.size());
    // A slot is complete when the loop reaches it, so passing it once to its parent is enough:
    // slot 1 goes into 2, 2 into 4.
    for (qsizetype i = 1; i <= count; ++i) {
        tree_[i] += blocks[i - 1];
        const qsizetype parent = i + (i & -i);
        if (parent <= count)
            tree_[parent] += tree_[i];
    }
}

void BlockSums::add(qsizetype block, const Totals &change)
{
    for (qsizetype i = block + 1; i < qsizetype(tree_.size()); i += i & -i)
        tree_[i] += change;
}

BlockSums::Totals BlockSums::before(qsizetype block) const
{
    Totals sum;
    for (qsizetype i = block; i > 0; i -= i & -i)
        sum += tree_[i];
    return sum;
}

BlockSums::Found BlockSums::find(Key key, qint64 target) const
{
    const qsizetype count = qsizetype(tree_.size()) - 1;
    Found found;
    // With 5 blocks the steps are 4, 2, 1. A target at or past the total of all blocks gives block
    // 5, one past the last.
    for (qsizetype step = count > 0 ? std::bit_floor(size_t(count)) : 0; step > 0; step /= 2) {
        const qsizetype next = found.block + step;
        if (next > count)
            continue;
        Totals sum = found.before;
        sum += tree_[next];
        if (valueOf(key, sum) <= target) {
            found.block = next;
            found.before = sum;
        }
    }
    return found;
}
