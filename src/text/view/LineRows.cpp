#include "text/view/LineRows.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace {

// A block holds about this many lines; one that edits take past twice as
// many is split.
constexpr qsizetype linesPerBlock = 256;

} // namespace

void LineRows::reset(qsizetype count)
{
    blocks_.assign(size_t(std::max<qsizetype>(1, (count + linesPerBlock - 1) / linesPerBlock)), {});
    for (qsizetype block = 0; block < qsizetype(blocks_.size()); ++block)
        blocks_[size_t(block)].lines = std::min(linesPerBlock, count - block * linesPerBlock);
    resum();
}

LineRows::Place LineRows::placeOf(qsizetype line) const
{
    const auto found = sums_.find(&Totals::lines, line);
    return {found.block, line - found.before.lines, found.before.rows};
}

qsizetype LineRows::of(qsizetype line) const
{
    const Place place = placeOf(line);
    const std::vector<Entry> &entries = blocks_[size_t(place.block)].entries;
    const auto found = std::lower_bound(entries.begin(), entries.end(), place.line,
                                        [](const Entry &entry, qsizetype at) { return entry.line < at; });
    return found != entries.end() && found->line == place.line ? found->rows : 0;
}

void LineRows::set(qsizetype line, qsizetype rows)
{
    const Place place = placeOf(line);
    std::vector<Entry> &entries = blocks_[size_t(place.block)].entries;
    const auto found = std::lower_bound(entries.begin(), entries.end(), place.line,
                                        [](const Entry &entry, qsizetype at) { return entry.line < at; });
    const bool had = found != entries.end() && found->line == place.line;
    const qsizetype change = rows - (had ? found->rows : 0);
    if (change == 0)
        return;
    if (rows == 0)
        entries.erase(found);
    else if (had)
        found->rows = rows;
    else
        entries.insert(found, Entry{place.line, rows});
    sums_.add(place.block, {0, change});
}

qsizetype LineRows::before(qsizetype line) const
{
    if (line >= lineCount())
        return qsizetype(sums_.before(qsizetype(blocks_.size())).rows);
    const Place place = placeOf(line);
    qint64 rows = place.rowsBefore;
    for (const Entry &entry : blocks_[size_t(place.block)].entries) {
        if (entry.line >= place.line)
            break;
        rows += entry.rows;
    }
    return qsizetype(rows);
}

// Within one block that stays small, the entries after the lines replaced
// move in place and one sum changes; else the blocks the lines span become
// one, split again where it grew too long, and the sums are made anew.
void LineRows::replace(qsizetype first, qsizetype last, qsizetype count)
{
    const Place from = placeOf(first);
    const Place to = placeOf(last);
    const qsizetype shift = count - (last - first + 1);
    Block &head = blocks_[size_t(from.block)];
    const Block &tail = blocks_[size_t(to.block)];
    const auto inHead = [&](const Entry &entry) { return entry.line < from.line; };
    const auto pastTail = [&](const Entry &entry) { return entry.line > to.line; };
    if (from.block == to.block && head.lines + shift <= 2 * linesPerBlock) {
        const Totals before = totalsOf(head);
        std::vector<Entry> &entries = head.entries;
        const auto gone = std::partition_point(entries.begin(), entries.end(), inHead);
        const auto kept = std::find_if(gone, entries.end(), pastTail);
        for (auto entry = kept; entry != entries.end(); ++entry)
            entry->line += shift;
        entries.erase(gone, kept);
        head.lines += shift;
        const Totals after = totalsOf(head);
        sums_.add(from.block, {after.lines - before.lines, after.rows - before.rows});
        return;
    }
    Block joined;
    joined.lines = from.line + count + (tail.lines - to.line - 1);
    std::copy_if(head.entries.begin(), head.entries.end(), std::back_inserter(joined.entries), inHead);
    for (const Entry &entry : tail.entries) {
        if (pastTail(entry))
            joined.entries.push_back({entry.line - to.line - 1 + from.line + count, entry.rows});
    }
    std::vector<Block> parts(size_t(joined.lines <= 2 * linesPerBlock ? 1 : (joined.lines + linesPerBlock - 1) / linesPerBlock));
    for (qsizetype part = 0; part < qsizetype(parts.size()); ++part)
        parts[size_t(part)].lines = part + 1 < qsizetype(parts.size()) ? linesPerBlock : joined.lines - part * linesPerBlock;
    for (const Entry &entry : joined.entries) {
        const qsizetype part = std::min(entry.line / linesPerBlock, qsizetype(parts.size()) - 1);
        parts[size_t(part)].entries.push_back({entry.line - part * linesPerBlock, entry.rows});
    }
    const auto at = blocks_.begin() + from.block;
    blocks_.erase(at, at + (to.block - from.block + 1));
    blocks_.insert(blocks_.begin() + from.block, std::make_move_iterator(parts.begin()), std::make_move_iterator(parts.end()));
    resum();
}

LineRows::Totals LineRows::totalsOf(const Block &block)
{
    return {block.lines, std::accumulate(block.entries.begin(), block.entries.end(), qint64(0),
                                         [](qint64 sum, const Entry &entry) { return sum + entry.rows; })};
}

void LineRows::resum()
{
    std::vector<Totals> totals;
    totals.reserve(blocks_.size());
    for (const Block &block : blocks_)
        totals.push_back(totalsOf(block));
    sums_.rebuild(totals);
}
