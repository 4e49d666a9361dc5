/*
 * Keeps a text as a list of pieces pointing into two buffers and answers reads, edits and
 * snapshots from it. The pieces and their end positions are two parallel lists that change
 * together, so a position's piece is found by binary search. Reads cut their range at the piece
 * borders. An edit first gathers its pieces with add or piecesIn, then makes room with reserve,
 * and replace finally puts them in place by splitting, erasing, inserting and joining.
 */
#include "text/model/PieceTable.h"

#include <algorithm>

void PieceTable::load(QByteArray text)
{
    original_ = std::move(text);
    added_ = QByteArray();
    pieces_.clear();
    ends_.clear();
    // An empty text gets no piece at all: a piece of length zero would repeat an end position.
    if (!original_.isEmpty()) {
        pieces_.push_back({false, 0, original_.size()});
        ends_.push_back(original_.size());
    }
}

// The position must be below size(), as at the end there is no piece to read from.
char PieceTable::at(qsizetype position) const
{
    const qsizetype piece = pieceAt(position);
    return view(pieces_[piece])[position - startOf(piece)];
}

QByteArray PieceTable::bytes(qsizetype from, qsizetype length) const
{
    // the text as loaded and not edited is handed out shared, not copied
    if (pieces_.size() == 1 && !pieces_.front().added && from == 0 && length == original_.size())
        return original_;
    QByteArray result;
    result.reserve(length);
    forEachChunk(from, length, [&result](QByteArrayView chunk) { result.append(chunk); });
    return result;
}

// The chunks point straight into the buffers, so they hold only until add or load changes the
// buffer behind them.
void PieceTable::forEachChunk(qsizetype from, qsizetype length, const Chunks &chunks) const
{
    if (length <= 0)
        return;
    const qsizetype to = from + length;
    for (qsizetype piece = pieceAt(from); piece < qsizetype(pieces_.size()) && startOf(piece) < to; ++piece) {
        const qsizetype start = startOf(piece);
        const qsizetype first = std::max(from, start) - start;
        const qsizetype last = std::min(to, ends_[piece]) - start;
        chunks(view(pieces_[piece]).sliced(first, last - first));
    }
}

QByteArrayView PieceTable::view(const Piece &piece) const
{
    // constData: the loaded text is shared with the caller and must not detach
    const QByteArray &buffer = piece.added ? added_ : original_;
    return QByteArrayView(buffer.constData() + piece.offset, piece.length);
}

// Pieces hold offsets, not pointers, so earlier ones stay right when the append moves the buffer.
Pieces PieceTable::add(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    const qsizetype offset = added_.size();
    added_.append(bytes);
    return {{true, offset, bytes.size()}};
}

Pieces PieceTable::piecesIn(qsizetype from, qsizetype length) const
{
    Pieces pieces;
    const qsizetype to = from + length;
    // Without the check of length, an empty range inside a piece would yield a piece of length
    // zero.
    for (qsizetype piece = pieceAt(from); length > 0 && piece < qsizetype(pieces_.size()) && startOf(piece) < to; ++piece) {
        const qsizetype start = startOf(piece);
        const qsizetype first = std::max(from, start) - start;
        const qsizetype last = std::min(to, ends_[piece]) - start;
        pieces.push_back({pieces_[piece].added, pieces_[piece].offset + first, last - first});
    }
    return pieces;
}

// A replacement splits at most two pieces, each in two.
void PieceTable::reserve(qsizetype pieces)
{
    const size_t room = pieces_.size() + size_t(pieces) + 2;
    pieces_.reserve(room);
    ends_.reserve(room);
}

void PieceTable::replace(qsizetype position, qsizetype length, const Pieces &pieces) noexcept
{
    qsizetype first = splitAt(position);
    if (length > 0) {
        // The second split lies behind the first, so first stays right. Replacing [3, 5) of one
        // 10-byte piece by 4 bytes splits it into 3, 2 and 5, drops the middle one, and leaves
        // ends 3, 7 and 12.
        const qsizetype last = splitAt(position + length);
        pieces_.erase(pieces_.begin() + first, pieces_.begin() + last);
        ends_.erase(ends_.begin() + first, ends_.begin() + last);
    }
    pieces_.insert(pieces_.begin() + first, pieces.begin(), pieces.end());
    // The zeros only hold the places until the recount, which must come before the joins, since
    // these copy ends.
    ends_.insert(ends_.begin() + first, pieces.size(), 0);
    recountEndsFrom(first);
    // The rear seam goes first: joining the front one would shift its index.
    joinAround(first + qsizetype(pieces.size()));
    joinAround(first);
}

qsizetype PieceTable::splitAt(qsizetype position) noexcept
{
    if (position >= size())
        return qsizetype(pieces_.size());
    const qsizetype piece = pieceAt(position);
    const qsizetype into = position - startOf(piece);
    if (into == 0)
        return piece;
    Piece tail = pieces_[piece];
    tail.offset += into;
    tail.length -= into;
    pieces_[piece].length = into;
    pieces_.insert(pieces_.begin() + piece + 1, tail);
    // The old end moves along to the tail: a piece ending at 10, split at 4, gives ends 4 and 10.
    ends_.insert(ends_.begin() + piece, position);
    return piece + 1;
}

// The first end greater than position decides, so a border belongs to the piece starting there:
// with ends 4 and 10, position 3 gives 0, 4 gives 1, and 10 gives 2, the number of pieces.
qsizetype PieceTable::pieceAt(qsizetype position) const
{
    return std::upper_bound(ends_.begin(), ends_.end(), position) - ends_.begin();
}

// Typing adds byte after byte to the add buffer: the pieces that meet at an
// edit become one again, so a typed run stays one piece.
void PieceTable::joinAround(qsizetype piece) noexcept
{
    if (piece <= 0 || piece >= qsizetype(pieces_.size()) || !pieces_[piece - 1].joinsWith(pieces_[piece]))
        return;
    pieces_[piece - 1].length += pieces_[piece].length;
    ends_[piece - 1] = ends_[piece];
    pieces_.erase(pieces_.begin() + piece);
    ends_.erase(ends_.begin() + piece);
}

// Relies on the ends before piece being right already.
void PieceTable::recountEndsFrom(qsizetype piece) noexcept
{
    qsizetype end = startOf(piece);
    for (qsizetype i = piece; i < qsizetype(pieces_.size()); ++i) {
        end += pieces_[i].length;
        ends_[i] = end;
    }
}

// The add buffer grows in place, so an edit after a share of it would copy
// all of it: the added bytes taken are copied instead, often a few typed ones.
TextSnapshot PieceTable::snapshot(qsizetype from, qsizetype length) const
{
    TextSnapshot snapshot;
    if (length <= TextSnapshot::copiedUpTo) {
        snapshot.append(bytes(from, length), 0, length);
        return snapshot;
    }
    const qsizetype to = from + length;
    for (qsizetype piece = pieceAt(from); length > 0 && piece < qsizetype(pieces_.size()) && startOf(piece) < to; ++piece) {
        const Piece &taken = pieces_[piece];
        const qsizetype start = startOf(piece);
        const qsizetype first = std::max(from, start) - start;
        const qsizetype count = std::min(to, ends_[piece]) - start - first;
        if (taken.added)
            snapshot.append(view(taken).sliced(first, count).toByteArray(), 0, count);
        else
            snapshot.append(original_, taken.offset + first, count);
    }
    return snapshot;
}
