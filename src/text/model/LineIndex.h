#pragma once

#include "text/rules/PaneCapacity.h"
#include "text/model/BlockSums.h"
#include "text/model/LineWeight.h"

#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <limits>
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
    // A unit of weight so large that every line weighs one.
    static constexpr qsizetype everyLineOne = std::numeric_limits<qsizetype>::max();

    explicit LineIndex(qsizetype bytesPerWeight = everyLineOne)
        : weight_(bytesPerWeight)
    {
        build({});
    }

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

    // A line weighs as many units of bytesPerWeight as its bytes fill, at
    // least one. Setting another unit weighs every line again.
    qsizetype bytesPerWeight() const { return weight_.bytesPerWeight(); }
    void setBytesPerWeight(qsizetype bytes);
    qsizetype weightInAll() const { return qsizetype(sums_.before(blocks_.size()).weight); }
    qsizetype weightBefore(qsizetype line) const;

private:
    // A block holds about this many lines: a lookup walks at most twice as
    // many. One that an edit takes past that is split; one left with fewer
    // than a quarter of them joins its neighbour, so that edits keep the
    // blocks few.
    static constexpr qsizetype linesPerBlock = 256;
    static constexpr qsizetype fewestLines = linesPerBlock / 4;

    // what the blocks' sums count
    struct Totals
    {
        qint64 bytes = 0;
        qint64 lines = 0;
        qint64 weight = 0;

        Totals &operator+=(const Totals &more)
        {
            bytes += more.bytes;
            lines += more.lines;
            weight += more.weight;
            return *this;
        }
    };
    using Sums = BlockSums<Totals>;

    struct Block
    {
        std::vector<quint32> lengths;
        qint64 bytes = 0;
        qint64 weight = 0;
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

    LineIndex(std::vector<Block> blocks, const LineWeight &weight);
    Place placeOfLine(qsizetype line) const;
    Place placeOfPosition(qsizetype position) const;
    static void recount(Block &block, const LineWeight &weight);
    std::vector<Block> blocksOf(const std::vector<quint32> &lines) const;
    void resum();

    std::vector<Block> blocks_;
    Sums sums_;
    LineWeight weight_;
};

// The same pass over a file's bytes as they arrive, each piece while it is
// fresh: its text ends at its first zero byte, and the index of that text is
// built on the way, with whether it keeps the pane's line breaks.
class LineIndex::Scan
{
public:
    explicit Scan(qsizetype bytesPerWeight = everyLineOne)
        : weight_(bytesPerWeight)
    {
    }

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
    // the lines that end at the places ends, counted from from; lengths is room for count of them
    void addLines(qsizetype from, const quint32 *ends, qsizetype count, quint32 *lengths);
    void endBlock();

    LineWeight weight_;
    std::vector<Block> blocks_;
    // the lengths of the lines of the block to come, gathered here first
    std::array<quint32, linesPerBlock> pending_;
    qsizetype pendingLines_ = 0;
    qsizetype lineStart_ = 0;
    // the bytes scanned
    qsizetype scanned_ = 0;
    std::optional<qsizetype> zero_;
    bool started_ = false;
    // the bytes scanned that break the rule, as bits of 64 at a time or-ed together
    std::uint64_t wrong_ = 0;
    bool paneText_ = true;
};
