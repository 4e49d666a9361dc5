#pragma once

#include <QtGlobal>

#include <functional>
#include <vector>

// Where a long line's stretches begin, as offsets into the line. A view lays
// out a long line a stretch of at most `most` bytes at a time, and cuts it
// where a row begins: it lays out from a stretch's start up to `most` bytes
// on, and the next stretch begins where that layout's last row does. The
// rows before that one wrap as the whole line wraps, so the line shows the
// rows a layout of the whole line would, in a small layout each.
//
// That chain of cuts runs from the line's start. So that a jump into a line
// of any length costs at most a few layouts, it starts afresh at anchors,
// cuts at a word break every `anchorEvery` bytes, where a row may end short.
//
// An edit moves the cuts after it with the text. The stretches whose layouts
// reached into it are measured again, and the cuts after them, up to the next
// anchor, hold again only once the chain comes back to them: where typing
// leaves the rows after the edited stretch as they were, that costs one layout.
class LineCuts
{
public:
    static constexpr qsizetype most = 4096;
    static constexpr qsizetype anchorEvery = 16 * most;

    // What a layout from start up to limit found: where the next stretch
    // begins (limit itself when the line does not go on past limit) and the
    // rows before it.
    struct Measure
    {
        qsizetype end = 0;
        qsizetype rows = 0;
    };
    using Measuring = std::function<Measure(qsizetype start, qsizetype limit, bool goesOn)>;
    // A word break at or shortly before offset, for an anchor there.
    using Anchoring = std::function<qsizetype(qsizetype offset)>;

    // A line of length bytes, nothing measured yet.
    LineCuts(qsizetype length, const Anchoring &anchoring);

    qsizetype length() const { return length_; }

    // The stretch that holds offset, by its start: at a cut, the later one.
    qsizetype stretchAt(qsizetype offset, const Measuring &measuring);
    // The end of the stretch that begins at start (a start stretchAt gave).
    qsizetype endOf(qsizetype start, const Measuring &measuring);
    // How far the stretch that begins at start is laid out, and whether the
    // line goes on past there in the same chain.
    struct Probe
    {
        qsizetype limit = 0;
        bool goesOn = false;
    };
    Probe probeOf(qsizetype start) const;

    // The rows of the stretches before offset, as a scroll bar counts them:
    // exact for those measured, and for the rest as many stretches as their
    // bytes fill, rowsPerStretch each, the line's first counting one.
    qsizetype rowsBefore(qsizetype offset, qsizetype rowsPerStretch) const;
    // The same for the whole line, kept as the cuts change.
    qsizetype rows(qsizetype rowsPerStretch) const;
    // Where the row so counted lies, at its stretch's start when measured.
    qsizetype offsetAtRow(qsizetype row, qsizetype rowsPerStretch) const;
    // A count of rows for bytes of a line not measured, from its start or not.
    static qsizetype estimatedRows(qsizetype bytes, bool fromLineStart, qsizetype rowsPerStretch);

    // A line made of the cuts of head before headEnd, and of tail from
    // tailFrom on moved by shift, length bytes long, whose bytes in
    // [editedFrom, editedTo) are new; either may be null.
    static LineCuts spliced(const LineCuts *head, qsizetype headEnd, const LineCuts *tail, qsizetype tailFrom, qsizetype shift,
                            qsizetype length, qsizetype editedFrom, qsizetype editedTo, const Anchoring &anchoring);

private:
    struct Cut
    {
        qsizetype offset = 0;
        // the stretch's rows, or below 0 until it is measured
        qsizetype rows = -1;
        bool anchor = false;
        // the cut lies on the chain: an anchor, or where a measured stretch before it ends
        bool sure = true;
    };

    LineCuts() = default;
    size_t indexAt(qsizetype offset) const;
    qsizetype endAt(size_t index) const;
    qsizetype nextAnchorAfter(size_t index) const;
    void measure(size_t index, const Measuring &measuring);
    void beSure(size_t index);
    void invalidate(qsizetype from, qsizetype to);
    void anchorLongSegments(const Anchoring &anchoring);
    // adds (sign 1) or takes away (-1) what the cut at index counts in rows()
    void tally(size_t index, int sign);
    void recount();

    qsizetype length_ = 0;
    // in order, the first at offset 0
    std::vector<Cut> cuts_;
    // the rows of the measured stretches, and the stretches the bytes of the others fill
    qsizetype measuredRows_ = 0;
    qsizetype unmeasuredStretches_ = 0;
};
