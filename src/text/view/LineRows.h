#pragma once

#include "text/model/BlockSums.h"

#include <QtGlobal>

#include <vector>

// The rows a view has counted for its lines beyond its estimate of them, a
// number a line, kept as a line index keeps its lines' lengths: in blocks
// of a few hundred lines, each holding only its lines that have a number,
// with the blocks' sums. The rows before a line cost a search over the sums
// and a walk inside one block, however many lines have been laid out.
class LineRows
{
public:
    LineRows() { reset(1); }

    // Lines as many as count, none with rows counted.
    void reset(qsizetype count);
    qsizetype lineCount() const { return qsizetype(sums_.before(qsizetype(blocks_.size())).lines); }

    qsizetype of(qsizetype line) const;
    void set(qsizetype line, qsizetype rows);
    // The sum of the lines before line.
    qsizetype before(qsizetype line) const;

    // The lines from first to last give way to count lines with no rows
    // counted; the lines after them keep theirs.
    void replace(qsizetype first, qsizetype last, qsizetype count);

private:
    struct Entry
    {
        // counted from its block's first line
        qsizetype line = 0;
        qsizetype rows = 0;
    };
    struct Block
    {
        qsizetype lines = 0;
        // by line
        std::vector<Entry> entries;
    };
    struct Totals
    {
        qint64 lines = 0;
        qint64 rows = 0;

        Totals &operator+=(const Totals &more)
        {
            lines += more.lines;
            rows += more.rows;
            return *this;
        }
    };
    struct Place
    {
        qsizetype block = 0;
        qsizetype line = 0;
        qint64 rowsBefore = 0;
    };

    Place placeOf(qsizetype line) const;
    void resum();
    static Totals totalsOf(const Block &block);

    std::vector<Block> blocks_;
    BlockSums<Totals> sums_;
};
