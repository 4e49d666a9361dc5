#include "text/model/LineIndex.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <numeric>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// A block holds about this many lines, and is split in two past twice as many.
constexpr qsizetype linesPerBlock = 2048;
// the CR LF that the index counts after the last line too
constexpr qsizetype breakBytes = 2;

using Bytes = char __attribute__((vector_size(16)));

// One bit a byte, in the order of the bytes, of 16 bytes that are each all
// ones or all zeros: one instruction where the processor has it.
std::uint32_t bitPerByte(Bytes bytes)
{
#ifdef __SSE2__
    return std::uint32_t(_mm_movemask_epi8(__m128i(bytes)));
#else
    std::uint64_t halves[2];
    std::memcpy(halves, &bytes, sizeof halves);
    const auto eight = [](std::uint64_t flags) { return ((flags & 0x8080808080808080) * 0x0002040810204081) >> 56; };
    return std::uint32_t(eight(halves[0]) | eight(halves[1]) << 8);
#endif
}

// of a line's length with its line break
qint64 stretchesOf(quint32 length)
{
    const qint64 text = qint64(length) - breakBytes;
    return text == 0 ? 1 : (text + LineIndex::stretchBytes - 1) / LineIndex::stretchBytes;
}

// The lengths of the lines of chunks that follow a line's first head bytes,
// with tail bytes and a line break after the last of them.
std::vector<quint32> lineLengths(qsizetype head, std::span<const QByteArrayView> chunks, qsizetype tail)
{
    std::vector<quint32> lengths;
    qsizetype line = head;
    for (const QByteArrayView chunk : chunks) {
        const char *from = chunk.data();
        const char *const end = from + chunk.size();
        while (const void *found = from == end ? nullptr : std::memchr(from, '\n', size_t(end - from))) {
            const char *const lf = static_cast<const char *>(found);
            lengths.push_back(quint32(line + (lf + 1 - from)));
            line = 0;
            from = lf + 1;
        }
        line += end - from;
    }
    lengths.push_back(quint32(line + tail));
    return lengths;
}

} // namespace

// Reads the text 16 bytes at a time, each byte against the one after it:
// the LFs come out as bits, and the bytes that break the text's rules are
// gathered on the way, so one pass at the speed of memory does both.
bool LineIndex::build(QByteArrayView text)
{
    blocks_.clear();
    Block block;
    block.lengths.reserve(linesPerBlock);
    const char *const begin = text.data();
    const char *const end = begin + text.size();
    const char *lineStart = begin;
    const auto endLineAt = [&](const char *lf) {
        block.lengths.push_back(quint32(lf + 1 - lineStart));
        block.bytes += lf + 1 - lineStart;
        block.stretches += stretchesOf(quint32(lf + 1 - lineStart));
        lineStart = lf + 1;
        if (qsizetype(block.lengths.size()) == linesPerBlock) {
            blocks_.push_back(std::move(block));
            block = Block();
            block.lengths.reserve(linesPerBlock);
        }
    };

    bool paneText = begin == end || *begin != '\n';
    if (!paneText)
        endLineAt(begin);
    Bytes wrong = {};
    const char *p = begin;
    for (; end - p > 16; p += 16) {
        Bytes here;
        Bytes next;
        std::memcpy(&here, p, sizeof here);
        std::memcpy(&next, p + 1, sizeof next);
        const Bytes lf = next == '\n';
        wrong |= ((here == '\r') ^ lf) | (here == '\0');
        for (std::uint32_t bits = bitPerByte(lf); bits != 0; bits &= bits - 1)
            endLineAt(p + 1 + std::countr_zero(bits));
    }
    std::uint64_t wrongHalves[2];
    std::memcpy(wrongHalves, &wrong, sizeof wrongHalves);
    paneText = paneText && (wrongHalves[0] | wrongHalves[1]) == 0;
    for (const char *q = p; q < end; ++q) {
        if (*q == '\0' || (*q == '\r' && (q + 1 == end || q[1] != '\n')) || (*q == '\n' && (q == begin || q[-1] != '\r')))
            paneText = false;
        if (*q == '\n' && q > p)
            endLineAt(q);
    }
    block.lengths.push_back(quint32(end - lineStart + breakBytes));
    block.bytes += end - lineStart + breakBytes;
    block.stretches += stretchesOf(quint32(end - lineStart + breakBytes));
    block.lengths.shrink_to_fit();
    blocks_.push_back(std::move(block));
    resum();
    return paneText;
}

qsizetype LineIndex::lineStart(qsizetype line) const
{
    return placeOfLine(line).start;
}

qsizetype LineIndex::lineLength(qsizetype line) const
{
    const Place place = placeOfLine(line);
    return qsizetype(blocks_[place.block].lengths[place.line]) - breakBytes;
}

qsizetype LineIndex::lineOf(qsizetype position) const
{
    const Place place = placeOfPosition(position);
    return qsizetype(sums_.before(place.block).lines) + place.line;
}

qsizetype LineIndex::positionOf(qsizetype character) const
{
    const BlockSums::Totals all = sums_.before(blocks_.size());
    character = std::clamp<qsizetype>(character, 0, all.bytes - all.lines - 1);
    const BlockSums::Found found = sums_.find(BlockSums::Key::Characters, character);
    qsizetype start = found.before.bytes;
    qsizetype characters = found.before.bytes - found.before.lines;
    for (const quint32 length : blocks_[found.block].lengths) {
        if (characters + qsizetype(length) - 1 > character)
            break;
        characters += length - 1;
        start += length;
    }
    return start + (character - characters);
}

qsizetype LineIndex::firstStretchOf(qsizetype line) const
{
    const BlockSums::Found found = sums_.find(BlockSums::Key::Lines, line);
    const std::vector<quint32> &lengths = blocks_[found.block].lengths;
    qint64 stretch = found.before.stretches;
    for (auto length = lengths.begin(); length != lengths.begin() + (line - found.before.lines); ++length)
        stretch += stretchesOf(*length);
    return qsizetype(stretch);
}

qsizetype LineIndex::lineOfStretch(qsizetype stretch) const
{
    stretch = std::clamp<qsizetype>(stretch, 0, stretchCount() - 1);
    const BlockSums::Found found = sums_.find(BlockSums::Key::Stretches, stretch);
    qint64 line = found.before.lines;
    qint64 start = found.before.stretches;
    for (const quint32 length : blocks_[found.block].lengths) {
        start += stretchesOf(length);
        if (start > stretch)
            break;
        ++line;
    }
    return qsizetype(line);
}

LineIndex::Change LineIndex::prepare(qsizetype from, qsizetype to, std::span<const QByteArrayView> inserted)
{
    const Place first = placeOfPosition(from);
    const Place last = placeOfPosition(to);
    const std::vector<quint32> &firstLines = blocks_[first.block].lengths;
    const std::vector<quint32> &lastLines = blocks_[last.block].lengths;
    const qsizetype lastEnd = last.start + lastLines[last.line];

    // the first block keeps the lines before from, then the new ones; the
    // lines after to stay in the block they are in
    Block edited;
    edited.lengths.assign(firstLines.begin(), firstLines.begin() + first.line);
    const std::vector<quint32> lengths = lineLengths(from - first.start, inserted, lastEnd - to);
    edited.lengths.insert(edited.lengths.end(), lengths.begin(), lengths.end());
    Block tail;
    tail.lengths.assign(lastLines.begin() + last.line + 1, lastLines.end());
    if (last.block == first.block)
        edited.lengths.insert(edited.lengths.end(), tail.lengths.begin(), tail.lengths.end());
    recount(edited);

    Change change;
    change.block = first.block;
    change.replaced = last.block - first.block + 1;
    if (qsizetype(edited.lengths.size()) > 2 * linesPerBlock) {
        change.blocks = splitLarge(std::move(edited));
    } else {
        change.blocks.reserve(2);
        change.blocks.push_back(std::move(edited));
    }
    if (last.block != first.block && !tail.lengths.empty()) {
        recount(tail);
        change.blocks.push_back(std::move(tail));
    }
    change.blocks.reserve(std::max(change.blocks.size(), size_t(change.replaced)));

    if (change.replaced == 1 && change.blocks.size() == 1) {
        const Block &before = blocks_[first.block];
        const Block &after = change.blocks.front();
        change.added = {after.bytes - before.bytes, qint64(after.lengths.size()) - qint64(before.lengths.size()),
                        after.stretches - before.stretches};
    } else {
        std::vector<BlockSums::Totals> totals;
        totals.reserve(blocks_.size() - change.replaced + change.blocks.size());
        const auto total = [&totals](const Block &block) {
            totals.push_back({block.bytes, qint64(block.lengths.size()), block.stretches});
        };
        std::for_each(blocks_.begin(), blocks_.begin() + change.block, total);
        std::for_each(change.blocks.begin(), change.blocks.end(), total);
        std::for_each(blocks_.begin() + change.block + change.replaced, blocks_.end(), total);
        change.sums.emplace();
        change.sums->rebuild(totals);
        blocks_.reserve(totals.size());
    }
    return change;
}

void LineIndex::swap(Change &change) noexcept
{
    const auto at = blocks_.begin() + change.block;
    const qsizetype gone = change.replaced;
    const qsizetype coming = qsizetype(change.blocks.size());
    const qsizetype common = std::min(gone, coming);
    std::swap_ranges(at, at + common, change.blocks.begin());
    if (coming > gone) {
        blocks_.insert(at + common, std::make_move_iterator(change.blocks.begin() + common),
                       std::make_move_iterator(change.blocks.end()));
        change.blocks.erase(change.blocks.begin() + common, change.blocks.end());
    } else if (gone > coming) {
        change.blocks.insert(change.blocks.end(), std::make_move_iterator(at + common), std::make_move_iterator(at + gone));
        blocks_.erase(at + common, at + gone);
    }
    change.replaced = coming;
    if (change.sums) {
        std::swap(sums_, *change.sums);
    } else {
        sums_.add(change.block, change.added);
        change.added = {-change.added.bytes, -change.added.lines, -change.added.stretches};
    }
}

LineIndex::Place LineIndex::placeOfLine(qsizetype line) const
{
    const BlockSums::Found found = sums_.find(BlockSums::Key::Lines, line);
    const std::vector<quint32> &lengths = blocks_[found.block].lengths;
    const qsizetype into = line - found.before.lines;
    return {found.block, into, qsizetype(found.before.bytes + std::accumulate(lengths.begin(), lengths.begin() + into, qint64(0)))};
}

LineIndex::Place LineIndex::placeOfPosition(qsizetype position) const
{
    const BlockSums::Found found = sums_.find(BlockSums::Key::Bytes, position);
    Place place{found.block, 0, qsizetype(found.before.bytes)};
    for (const quint32 length : blocks_[found.block].lengths) {
        if (place.start + qsizetype(length) > position)
            break;
        place.start += length;
        ++place.line;
    }
    return place;
}

std::vector<LineIndex::Block> LineIndex::splitLarge(Block block)
{
    std::vector<Block> parts;
    parts.reserve(block.lengths.size() / linesPerBlock + 2);
    for (auto from = block.lengths.begin(); from != block.lengths.end();) {
        const auto to = from + std::min<qsizetype>(linesPerBlock, block.lengths.end() - from);
        Block part;
        part.lengths.assign(from, to);
        recount(part);
        parts.push_back(std::move(part));
        from = to;
    }
    return parts;
}

void LineIndex::recount(Block &block)
{
    block.bytes = std::accumulate(block.lengths.begin(), block.lengths.end(), qint64(0));
    block.stretches = std::accumulate(block.lengths.begin(), block.lengths.end(), qint64(0),
                                      [](qint64 sum, quint32 length) { return sum + stretchesOf(length); });
}

void LineIndex::resum()
{
    std::vector<BlockSums::Totals> totals;
    totals.reserve(blocks_.size());
    for (const Block &block : blocks_)
        totals.push_back({block.bytes, qint64(block.lengths.size()), block.stretches});
    sums_.rebuild(totals);
}
