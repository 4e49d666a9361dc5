#pragma once

#include "text/model/TextSnapshot.h"

#include <QtGlobal>

#include <vector>

// A snapshot's bytes by their position in it, found among its parts by halving.
class SnapshotBytes
{
public:
    SnapshotBytes() = default;
    explicit SnapshotBytes(TextSnapshot text);

    const TextSnapshot &text() const { return text_; }
    qsizetype size() const { return text_.size(); }
    // The part that holds position, which lies in the text.
    qsizetype partOf(qsizetype position) const;
    qsizetype partStart(qsizetype part) const { return starts_[size_t(part)]; }

    uchar at(qsizetype position) const;
    // [from, to) of the text into out.
    void copy(qsizetype from, qsizetype to, char *out) const;
    // How many of [from, to) are byte.
    qsizetype countOf(char byte, qsizetype from, qsizetype to) const;

private:
    TextSnapshot text_;
    // where each part starts, and the text's end after the last
    std::vector<qsizetype> starts_;
};
