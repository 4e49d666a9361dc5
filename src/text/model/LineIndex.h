#pragma once

#include "text/rules/PaneCapacity.h"
#include "text/model/BlockSums.h"

#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Where the lines of a text start, kept as the byte length of every line
// with its CR LF in blocks of a few hundred lines: four bytes a line. The
// last line is counted with a CR LF it does not have, so that every line
// ends alike. Queries and edits cost a search over the blocks' sums and a
// walk inside one block, never time that grows with the text.
class LineIndex
{
public:
    LineIndex() { build({}); }

    // One pass over the text. Returns whether the text keeps a pane's rules
    // (no zero byte, every CR and LF paired as CR LF); only then does the
    // index stand for it.
    bool build(QByteArrayView text);

    class Scan;

    qsizetype lineCount() const { return qsizetype(sums_.before(blocks_.size()).lines); }
    qsizetype lineStart(qsizetype line) const;
    // without its line break
    qsizetype lineLength(qsizetype line) const;
    qsizetype lineOf(qsizetype position) const;

    // Offsets in characters, where a line break is one character. Neither
    // position nor character falls inside a line break.
    qsizetype characterOf(qsizetype position) const { return charactersOf(position, lineOf(position)); }
    qsizetype positionOf(qsizetype character) const;

    // As many stretches of stretchBytes as a line's bytes fill, at least one:
    // how a view estimates the rows of lines it has not laid out.
    static constexpr qsizetype stretchBytes = 4096;
    qsizetype stretchCount() const { return qsizetype(sums_.before(blocks_.size()).stretches); }
    qsizetype firstStretchOf(qsizetype line) const;

private:
    // what the blocks' sums count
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
    using Sums = BlockSums<Totals>;

    struct Block
    {
        std::vector<quint32> lengths;
        qint64 bytes = 0;
        qint64 stretches = 0;
    };

public:
    // An edit of the index, worked out beforehand, so that putting it in
    // place cannot fail; it then holds what it replaced, so putting it in
    // place once more takes the edit back.
    class Change
    {
        friend class LineIndex;

        qsizetype block = 0;
        // how many of the index's blocks from block on give way to blocks
        qsizetype replaced = 0;
        std::vector<Block> blocks;
        // the index's sums with blocks in place, when the blocks are more or
        // fewer than those they replace; else what the one block adds
        std::optional<Sums> sums;
        Totals added;
    };

    // The change that makes the bytes [from, to) of the text those of
    // inserted, pieces in order; neither from nor to is inside a line break.
    // It makes room for the change in the index, which is otherwise as it was.
    Change prepare(qsizetype from, qsizetype to, std::span<const QByteArrayView> inserted);
    // Puts a change made ready for the index as it is now in place.
    void swap(Change &change) noexcept;

private:
    struct Place
    {
        qsizetype block = 0;
        // counted from the block's first line
        qsizetype line = 0;
        // the line's first byte in the text
        qsizetype start = 0;
    };

    explicit LineIndex(std::vector<Block> blocks);
    Place placeOfLine(qsizetype line) const;
    Place placeOfPosition(qsizetype position) const;
    static void recount(Block &block);
    static std::vector<Block> blocksOf(const std::vector<quint32> &lines);
    void resum();

    std::vector<Block> blocks_;
    Sums sums_;
};

// The same pass over a file's bytes as they arrive, each piece while it is
// fresh: its text ends at its first zero byte, and the index of that text is
// built on the way, with whether it keeps the pane's line breaks.
class LineIndex::Scan
{
public:
    // Takes the bytes of readSoFar it has not seen, up to a zero byte; the
    // last few wait for those after them.
    void scan(QByteArrayView readSoFar);
    // The first zero byte among those scanned.
    std::optional<qsizetype> zeroAt() const { return zero_; }
    // Takes the rest of all the bytes. Returns whether the text before the
    // first zero byte keeps the pane's line breaks; only then does the index
    // stand for it.
    bool finish(QByteArrayView all);
    LineIndex index() &&;

private:
    void endLineAt(qsizetype lf);
    void endBlock();

    std::vector<Block> blocks_;
    Block block_;
    qsizetype lineStart_ = 0;
    // the bytes scanned, and those searched for a zero byte
    qsizetype scanned_ = 0;
    qsizetype searched_ = 0;
    std::optional<qsizetype> zero_;
    bool started_ = false;
    // the bytes scanned that break the rule, as bits of 64 at a time or-ed together
    std::uint64_t wrong_ = 0;
    bool paneText_ = true;
};
