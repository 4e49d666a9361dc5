#pragma once

#include "text/model/Piece.h"
#include "text/model/TextSnapshot.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

// A text as a sequence of pieces over the text as loaded, which is never
// copied or changed, and an append-only buffer of every byte added since. An
// edit changes a few pieces, in time that grows with the number of pieces
// (the edits made), never with the size of the text. Removed pieces stay
// valid, so an edit history keeps them instead of copies of the bytes.
class PieceTable
{
public:
    using Chunks = std::function<void(QByteArrayView)>;

    // The table holds text as it is, sharing its memory with the caller.
    void load(QByteArray text);

    qsizetype size() const { return ends_.empty() ? 0 : ends_.back(); }
    char at(qsizetype position) const;
    QByteArray bytes(qsizetype from, qsizetype length) const;

    // Hands every stretch of [from, from + length) in order to chunks.
    void forEachChunk(qsizetype from, qsizetype length, const Chunks &chunks) const;
    QByteArrayView view(const Piece &piece) const;
    // [from, from + length) as it is now, for as long as the snapshot lives.
    TextSnapshot snapshot(qsizetype from, qsizetype length) const;

    // Puts bytes into the add buffer, for insert to place.
    Pieces add(QByteArrayView bytes);
    Pieces remove(qsizetype from, qsizetype length);
    void insert(qsizetype position, const Pieces &pieces);

private:
    // The index of the piece that starts at position, splitting one if it
    // falls inside; the number of pieces when position is the end.
    qsizetype splitAt(qsizetype position);
    qsizetype pieceAt(qsizetype position) const;
    qsizetype startOf(qsizetype piece) const { return piece == 0 ? 0 : ends_[piece - 1]; }
    void joinAround(qsizetype piece);
    void recountEndsFrom(qsizetype piece);

    QByteArray original_;
    QByteArray added_;
    Pieces pieces_;
    // where each piece ends in the text, to find a position's piece by halving
    std::vector<qsizetype> ends_;
};
