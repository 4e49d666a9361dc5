#pragma once

#include <QtGlobal>

#include <vector>

// A stretch of one of a piece table's two buffers: the text as loaded, or
// the bytes added since, which only grow. Neither buffer ever changes what
// a piece points at, so a piece stays valid for as long as its table.
struct Piece
{
    bool added = false;
    qsizetype offset = 0;
    qsizetype length = 0;

    // Whether next goes on in the same buffer right where this one ends.
    bool joinsWith(const Piece &next) const { return added == next.added && offset + length == next.offset; }
};

using Pieces = std::vector<Piece>;

// Adds more to the end of pieces, joining the two pieces that meet when one
// goes on where the other ends.
inline void appendPieces(Pieces &pieces, const Pieces &more)
{
    for (const Piece &piece : more) {
        if (!pieces.empty() && pieces.back().joinsWith(piece))
            pieces.back().length += piece.length;
        else
            pieces.push_back(piece);
    }
}

inline qsizetype lengthOf(const Pieces &pieces)
{
    qsizetype length = 0;
    for (const Piece &piece : pieces)
        length += piece.length;
    return length;
}
