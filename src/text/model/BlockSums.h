#pragma once

#include <QtGlobal>

#include <bit>
#include <functional>
#include <vector>

// What blocks of lines hold, summed in a Fenwick tree: what lies before a
// block, and the block in which a sum reaches a target, each in time that
// grows with the logarithm of the blocks. Totals is a plain sum of counts,
// added with +=.
template <typename Totals>
class BlockSums
{
public:
    struct Found
    {
        qsizetype block = 0;
        Totals before;
    };

    void rebuild(const std::vector<Totals> &blocks)
    {
        tree_.assign(blocks.size() + 1, {});
        const qsizetype count = qsizetype(blocks.size());
        for (qsizetype i = 1; i <= count; ++i) {
            tree_[i] += blocks[i - 1];
            const qsizetype parent = i + (i & -i);
            if (parent <= count)
                tree_[parent] += tree_[i];
        }
    }

    void add(qsizetype block, const Totals &change)
    {
        for (qsizetype i = block + 1; i < qsizetype(tree_.size()); i += i & -i)
            tree_[i] += change;
    }

    Totals before(qsizetype block) const
    {
        Totals sum;
        for (qsizetype i = block; i > 0; i -= i & -i)
            sum += tree_[i];
        return sum;
    }

    // The block in which key, a count of the totals that never decreases
    // from one block to the next, reaches target: the last one whose start
    // is at or before it.
    template <typename Key>
    Found find(Key key, qint64 target) const
    {
        const qsizetype count = qsizetype(tree_.size()) - 1;
        Found found;
        for (qsizetype step = count > 0 ? qsizetype(std::bit_floor(size_t(count))) : 0; step > 0; step /= 2) {
            const qsizetype next = found.block + step;
            if (next > count)
                continue;
            Totals sum = found.before;
            sum += tree_[next];
            if (std::invoke(key, sum) <= target) {
                found.block = next;
                found.before = sum;
            }
        }
        return found;
    }

private:
    // tree_[i] sums the blocks (i - lowest bit of i, i], counted from 1
    std::vector<Totals> tree_;
};
