/*
 * Keeps the byte lengths of a text's lines in blocks, with a tree of sums over the blocks to find
 * a line, position, character or weight. Scan gathers lengths into blocks in one pass, and its
 * finish must run before index hands them over. A lookup asks the tree for the block, then walks
 * that block's lengths. An edit takes two steps: prepare does what may allocate, and swap
 * exchanges blocks and sums with the change. Blocks and tree must agree at each lookup, so
 * whatever alters one brings the other up to date.
 */
#include "text/model/LineIndex.h"

#include "text/model/StretchBreaks.h"
#include "text/rules/LineBreakRule.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <numeric>


namespace {

// the CR LF that the index counts after the last line too
constexpr qsizetype breakBytes = 2;

// The lengths of the lines of chunks that follow a line's first head bytes,
// with tail bytes and a line break after the last of them.
std::vector<quint32> lineLengths(qsizetype head, std::span<const QByteArrayView> chunks, qsizetype tail)
{
    // With head 3, the chunk "ab\r\ncd" and tail 5, the lengths are 3 + 4 = 7 and 2 + 5 = 7. The
    // count runs on from chunk to chunk, so a line, or even its CR LF, may be split between two.
    // There is one length more than there are LFs, so the result is never empty.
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

bool LineIndex::build(QByteArrayView text)
{
    Scan scan(bytesPerWeight());
    // finish also succeeds for a text cut short at a zero byte, which is right for a file being
    // read but not here, hence the second test.
    const bool paneText = scan.finish(text) && !scan.zeroAt();
    *this = std::move(scan).index();
    return paneText;
}

void LineIndex::Scan::endLineAt(qsizetype lf)
{
    // A full block is closed at once, so pending_ has room for one more line whenever this is
    // entered; finish relies on that too.
    pending_[size_t(pendingLines_++)] = quint32(lf + 1 - lineStart_);
    lineStart_ = lf + 1;
    if (pendingLines_ == linesPerBlock)
        endBlock();
}

void LineIndex::Scan::endBlock()
{
    Block block;
    block.lengths.assign(pending_.begin(), pending_.begin() + pendingLines_);
    recount(block, weight_);
    blocks_.push_back(std::move(block));
    pendingLines_ = 0;
}

void LineIndex::Scan::addLines(qsizetype from, const quint32 *ends, qsizetype count, quint32 *lengths)
{
    if (count == 0)
        return;
    // The first line may have begun before from, so it is measured from lineStart_; the others lie
    // between two ends. With lineStart_ 50, from 64 and ends 10 and 30, the lengths are 24 and 20,
    // and the next line starts at 94.
    lengths[0] = quint32(from + ends[0] - lineStart_);
    for (qsizetype i = 1; i < count; ++i)
        lengths[i] = ends[i] - ends[i - 1];
    lineStart_ = from + ends[count - 1];
    for (qsizetype added = 0; added < count;) {
        // The lines may fill the block under way and run on into further ones, so they are copied
        // in parts that each stop at a block's end.
        const qsizetype take = std::min(count - added, linesPerBlock - pendingLines_);
        std::copy_n(lengths + added, take, pending_.begin() + pendingLines_);
        pendingLines_ += take;
        added += take;
        if (pendingLines_ == linesPerBlock)
            endBlock();
    }
}

// Reads the text 64 bytes at a time, its CRs, LFs and zero bytes as bits,
// each CR against an LF in the byte after it: the LFs end lines, the first
// zero byte ends the text, and the bytes that break the text's rules are
// gathered on the way, so one pass at the speed of memory does it all, a
// piece just read while it is in the cache.
void LineIndex::Scan::scan(QByteArrayView readSoFar)
{
    // The text ended at that zero byte, and what follows it is not part of the index.
    if (zero_)
        return;
    const char *const begin = readSoFar.data();
    const qsizetype end = readSoFar.size();
    if (!started_) {
        if (end == 0)
            return;
        started_ = true;
        // the loop finds an LF as the byte after another: one that starts the text, here
        if (*begin == '\n') {
            paneText_ = false;
            endLineAt(0);
        }
    }
    std::uint64_t wrong = wrong_;
    qsizetype p = scanned_;
    // a few KiB at a time: their line ends, then their lines
    constexpr qsizetype batch = 64;
    // Each of the 64 bytes in a stretch may be an LF, so a batch can end 4096 lines.
    quint32 ends[64 * batch + stretchbreaks::endsSpare];
    quint32 lengths[64 * batch];
    // At least one byte is left over, since the last CR of a stretch is judged by the byte after
    // it. With 129 bytes left two stretches are taken, with 128 only one.
    while (end - p > 64) {
        // the stretches with a byte after them
        const qsizetype count = std::min(batch, (end - p - 1) / 64);
        const stretchbreaks::Taken taken = stretchbreaks::widest(begin + p, count, ends, wrong);
        addLines(p, ends, taken.ends, lengths);
        p += 64 * taken.stretches;
        if (taken.stretches < count) {
            // Fewer stretches than asked for means that the next one holds a zero byte. p stays at
            // the start of that stretch, and finish goes through its bytes before the zero.
            zero_ = static_cast<const char *>(std::memchr(begin + p, '\0', 64)) - begin;
            break;
        }
    }
    wrong_ = wrong;
    scanned_ = p;
}

bool LineIndex::Scan::finish(QByteArrayView all)
{
    scan(all);
    const char *const begin = all.data();
    // the last few bytes, which the loop leaves to the end
    if (!zero_ && scanned_ < all.size()) {
        if (const void *zero = std::memchr(begin + scanned_, '\0', size_t(all.size() - scanned_)))
            zero_ = static_cast<const char *>(zero) - begin;
    }
    const qsizetype end = zero_.value_or(all.size());
    bool paneText = paneText_ && wrong_ == 0;
    for (qsizetype q = scanned_; q < end; ++q) {
        if (linebreakrule::breaksAt(begin, begin + end, begin + q))
            paneText = false;
        // the LF where the loop stopped it has counted as the byte after its last 64
        if (begin[q] == '\n' && q > scanned_)
            endLineAt(q);
    }
    // The last line has no LF to end it, so it is added here. An empty text thus gets one line of
    // length 2, and the index always has a block to look in.
    pending_[size_t(pendingLines_++)] = quint32(end - lineStart_ + breakBytes);
    endBlock();
    return paneText;
}

LineIndex LineIndex::Scan::index() &&
{
    return LineIndex(std::move(blocks_), weight_);
}

LineIndex::LineIndex(std::vector<Block> blocks, const LineWeight &weight)
    : blocks_(std::move(blocks))
    , weight_(weight)
{
    // The blocks must come with their own bytes and weight counted already, as the tree is built
    // from those.
    resum();
}

void LineIndex::setBytesPerWeight(qsizetype bytes)
{
    if (bytes == bytesPerWeight())
        return;
    weight_ = LineWeight(bytes);
    // Each block's weight comes first, because resum adds up what the blocks say.
    for (Block &block : blocks_)
        recount(block, weight_);
    resum();
}

qsizetype LineIndex::lineStart(qsizetype line) const
{
    return placeOfLine(line).start;
}

qsizetype LineIndex::lineLength(qsizetype line) const
{
    // The line must be below lineCount: one past the last would lead to a block that is not there.
    const Place place = placeOfLine(line);
    return qsizetype(blocks_[place.block].lengths[place.line]) - breakBytes;
}

qsizetype LineIndex::lineOf(qsizetype position) const
{
    // The end of the text is a valid position and falls in the last line, thanks to the two bytes
    // counted after it.
    const Place place = placeOfPosition(position);
    return qsizetype(sums_.before(place.block).lines) + place.line;
}

qsizetype LineIndex::positionOf(qsizetype character) const
{
    const Totals all = sums_.before(blocks_.size());
    // the last line's CR LF, counted but not there, is no character
    character = std::clamp<qsizetype>(character, 0, charactersOf(all.bytes, all.lines) - 1);
    // Take "ab\r\ncd" and character 5, its end: the first line holds 3 characters in 4 bytes, the
    // second would pass the target, so the position is 4 + (5 - 3) = 6.
    const Sums::Found found = sums_.find([](const Totals &sum) { return charactersOf(sum.bytes, sum.lines); }, character);
    qsizetype start = found.before.bytes;
    qsizetype characters = charactersOf(found.before.bytes, found.before.lines);
    for (const quint32 length : blocks_[found.block].lengths) {
        const qsizetype lineCharacters = charactersOf(length, 1);
        if (characters + lineCharacters > character)
            break;
        characters += lineCharacters;
        start += length;
    }
    return start + (character - characters);
}

qsizetype LineIndex::weightBefore(qsizetype line) const
{
    const Sums::Found found = sums_.find(&Totals::lines, line);
    const std::vector<quint32> &lengths = blocks_[found.block].lengths;
    qint64 weight = found.before.weight;
    // The tree gives the weight of the blocks before; only the lines of this block that precede
    // the line are weighed one by one.
    for (auto length = lengths.begin(); length != lengths.begin() + (line - found.before.lines); ++length)
        weight += weight_.of(*length);
    return qsizetype(weight);
}

LineIndex::Change LineIndex::prepare(qsizetype from, qsizetype to, std::span<const QByteArrayView> inserted)
{
    const Place first = placeOfPosition(from);
    const Place last = placeOfPosition(to);
    const std::vector<quint32> &firstLines = blocks_[first.block].lengths;
    const std::vector<quint32> &lastLines = blocks_[last.block].lengths;
    // The end of the last line touched, its line break included, so that lastEnd - to is what
    // remains of that line after the edit.
    const qsizetype lastEnd = last.start + lastLines[last.line];

    // the blocks from the first to the last give way to their lines before
    // from, then the new ones, then their lines after to
    Change change;
    change.block = first.block;
    change.replaced = last.block - first.block + 1;
    std::vector<quint32> lines(firstLines.begin(), firstLines.begin() + first.line);
    const std::vector<quint32> lengths = lineLengths(from - first.start, inserted, lastEnd - to);
    lines.insert(lines.end(), lengths.begin(), lengths.end());
    lines.insert(lines.end(), lastLines.begin() + last.line + 1, lastLines.end());
    // Too few lines are left for a block of their own, so a neighbour is taken in: the next block,
    // or the previous one at the end of the index. The second test makes sure there is one.
    // blocksOf splits the result again if it has grown too long.
    if (qsizetype(lines.size()) < fewestLines && change.replaced < qsizetype(blocks_.size())) {
        if (change.block + change.replaced < qsizetype(blocks_.size())) {
            const std::vector<quint32> &next = blocks_[change.block + change.replaced].lengths;
            lines.insert(lines.end(), next.begin(), next.end());
        } else {
            --change.block;
            const std::vector<quint32> &previous = blocks_[change.block].lengths;
            lines.insert(lines.begin(), previous.begin(), previous.end());
        }
        ++change.replaced;
    }
    change.blocks = blocksOf(lines);
    // When there are fewer new blocks than old, swap moves the surplus old ones in here, and must
    // not allocate then.
    change.blocks.reserve(std::max(change.blocks.size(), size_t(change.replaced)));

    // One block for one leaves the others' places in the tree as they are, so adding the
    // difference is enough.
    if (change.replaced == 1 && change.blocks.size() == 1) {
        const Block &before = blocks_[change.block];
        const Block &after = change.blocks.front();
        change.added = {after.bytes - before.bytes, qint64(after.lengths.size()) - qint64(before.lengths.size()),
                        after.weight - before.weight};
    } else {
        // Otherwise the tree is built anew, also where two blocks give way to two.
        std::vector<Totals> totals;
        totals.reserve(blocks_.size() - change.replaced + change.blocks.size());
        const auto total = [&totals](const Block &block) {
            totals.push_back({block.bytes, qint64(block.lengths.size()), block.weight});
        };
        std::for_each(blocks_.begin(), blocks_.begin() + change.block, total);
        std::for_each(change.blocks.begin(), change.blocks.end(), total);
        std::for_each(blocks_.begin() + change.block + change.replaced, blocks_.end(), total);
        change.sums.emplace();
        change.sums->rebuild(totals);
        // This may move the blocks, after which firstLines and lastLines no longer refer to
        // anything; they must not be used below.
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
    // Blocks that have a counterpart change places, and the surplus of the longer side moves over.
    // With three going and one coming, one is exchanged and two move into the change.
    std::swap_ranges(at, at + common, change.blocks.begin());
    if (coming > gone) {
        blocks_.insert(at + common, std::make_move_iterator(change.blocks.begin() + common),
                       std::make_move_iterator(change.blocks.end()));
        change.blocks.erase(change.blocks.begin() + common, change.blocks.end());
    } else if (gone > coming) {
        change.blocks.insert(change.blocks.end(), std::make_move_iterator(at + common), std::make_move_iterator(at + gone));
        blocks_.erase(at + common, at + gone);
    }
    // From here the change describes the way back: it replaces the blocks just put in, and its
    // sums or negated difference restore the old totals.
    change.replaced = coming;
    if (change.sums) {
        std::swap(sums_, *change.sums);
    } else {
        sums_.add(change.block, change.added);
        change.added = {-change.added.bytes, -change.added.lines, -change.added.weight};
    }
}

LineIndex::Place LineIndex::placeOfLine(qsizetype line) const
{
    const Sums::Found found = sums_.find(&Totals::lines, line);
    const std::vector<quint32> &lengths = blocks_[found.block].lengths;
    const qsizetype into = line - found.before.lines;
    return {found.block, into, qsizetype(found.before.bytes + std::accumulate(lengths.begin(), lengths.begin() + into, qint64(0)))};
}

LineIndex::Place LineIndex::placeOfPosition(qsizetype position) const
{
    const Sums::Found found = sums_.find(&Totals::bytes, position);
    Place place{found.block, 0, qsizetype(found.before.bytes)};
    for (const quint32 length : blocks_[found.block].lengths) {
        if (place.start + qsizetype(length) > position)
            break;
        place.start += length;
        ++place.line;
    }
    return place;
}

// One block for up to twice the lines a block holds; past that, blocks of
// alike size, none of them small.
std::vector<LineIndex::Block> LineIndex::blocksOf(const std::vector<quint32> &lines) const
{
    const qsizetype count = qsizetype(lines.size());
    // 512 lines stay together, while 513 make three blocks of 171, well above fewestLines.
    const qsizetype parts = count <= 2 * linesPerBlock ? 1 : (count + linesPerBlock - 1) / linesPerBlock;
    std::vector<Block> blocks(static_cast<size_t>(parts));
    for (qsizetype part = 0; part < parts; ++part) {
        Block &block = blocks[size_t(part)];
        // Both bounds are rounded down by the same formula, so each part starts where the one
        // before ends and no line is lost or doubled.
        block.lengths.assign(lines.begin() + count * part / parts, lines.begin() + count * (part + 1) / parts);
        recount(block, weight_);
    }
    return blocks;
}

void LineIndex::recount(Block &block, const LineWeight &weight)
{
    block.bytes = std::accumulate(block.lengths.begin(), block.lengths.end(), qint64(0));
    block.weight = std::accumulate(block.lengths.begin(), block.lengths.end(), qint64(0),
                                   [&weight](qint64 sum, quint32 length) { return sum + weight.of(length); });
}

void LineIndex::resum()
{
    std::vector<Totals> totals;
    totals.reserve(blocks_.size());
    for (const Block &block : blocks_)
        totals.push_back({block.bytes, qint64(block.lengths.size()), block.weight});
    sums_.rebuild(totals);
}
