#pragma once

#include "text/model/Piece.h"
#include "text/model/TextSnapshot.h"
#include "text/rules/Chunks.h"

#include <QByteArray>
#include <QByteArrayView>

// A text as a sequence of pieces over the text as loaded, which is never
// copied or changed, and an append-only buffer of every byte added since. An
// edit changes a few pieces, in time that grows with the number of pieces
// (the edits made), never with the size of the text. Removed pieces stay
// valid, so an edit history keeps them instead of copies of the bytes.
// Every edit is made ready with what may fail for want of memory (add,
// piecesIn, reserve), so that putting it in place (replace) never fails.
class PieceTable
{
public:
    // The table holds text as it is, sharing its memory with the caller.
    void load(QByteArray text);

    qsizetype size() const { return ends_.empty() ? 0 : ends_.back(); }
    char at(qsizetype position) const;
    QByteArray bytes(qsizetype from, qsizetype length) const;

    // Hands every stretch of [from, from + length) in order to chunks.
    void forEachChunk(qsizetype from, qsizetype length, const Chunks &chunks) const;
    QByteArrayView view(const Piece &piece) const;
    // [from, from + length) as it is now, for as long as the snapshot lives:
    // its own copy up to TextSnapshot::copiedUpTo, else sharing the buffers.
    TextSnapshot snapshot(qsizetype from, qsizetype length) const;

    // Puts bytes into the add buffer, for replace to place; the text is
    // unchanged.
    Pieces add(QByteArrayView bytes);
    // The pieces that [from, from + length) is made of now.
    Pieces piecesIn(qsizetype from, qsizetype length) const;
    // Makes room for replacements that bring in that many pieces in all.
    void reserve(qsizetype pieces);
    // Puts pieces in place of [position, position + length). Needs the room
    // that reserve made, so it never allocates.
    void replace(qsizetype position, qsizetype length, const Pieces &pieces) noexcept;

private:
    // The index of the piece that starts at position, splitting one if it
    // falls inside; the number of pieces when position is the end.
    qsizetype splitAt(qsizetype position) noexcept;
    qsizetype pieceAt(qsizetype position) const;
    qsizetype startOf(qsizetype piece) const { return piece == 0 ? 0 : ends_[piece - 1]; }
    void joinAround(qsizetype piece) noexcept;
    void recountEndsFrom(qsizetype piece) noexcept;

    QByteArray original_;
    QByteArray added_;
    Pieces pieces_;
    // where each piece ends in the text, to find a position's piece by halving
    std::vector<qsizetype> ends_;
};
