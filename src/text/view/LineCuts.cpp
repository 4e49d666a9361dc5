/*
 * Keeps one long line's cuts in order and measures its stretches on demand. stretchAt goes back to
 * a cut known to lie on the chain and measures forward from there, each measurement settling where
 * the next cut lies. Two running sums hold the row count: code that changes a cut's rows or its
 * end takes its share away through tally first and adds the new share after. An edit builds a new
 * object in spliced, which copies cuts, recounts, invalidates what the edit reached and then fills
 * in anchors.
 */
#include "text/view/LineCuts.h"

#include <algorithm>

LineCuts::LineCuts(qsizetype length, const Anchoring &anchoring)
    : length_(length)
    , cuts_{Cut{0, -1, true, true}}
{
    recount();
    anchorLongSegments(anchoring);
}

// A stretch not measured counts by its bytes, rounded up: 5000 bytes are (5000 + 4095) / 4096 = 2.
// That share depends on endAt, so inserting or erasing the next cut changes it as well.
void LineCuts::tally(size_t index, int sign)
{
    const Cut &cut = cuts_[index];
    if (cut.rows >= 0)
        measuredRows_ += sign * cut.rows;
    else
        unmeasuredStretches_ += sign * ((endAt(index) - cut.offset + most - 1) / most);
}

void LineCuts::recount()
{
    measuredRows_ = 0;
    unmeasuredStretches_ = 0;
    for (size_t index = 0; index < cuts_.size(); ++index)
        tally(index, 1);
}

// As rowsBefore(length_): a stretch not measured counts rowsPerStretch rows
// for each 4 KiB, the line's first one row.
qsizetype LineCuts::rows(qsizetype rowsPerStretch) const
{
    // With 40 rows per stretch, an unmeasured line of 10000 bytes fills 3 stretches: 120 + (1 -
    // 40) = 81, the same as 1 + 2 * 40 in estimatedRows.
    const qsizetype firstRow = cuts_.front().rows < 0 && length_ > 0 ? 1 - rowsPerStretch : 0;
    return measuredRows_ + unmeasuredStretches_ * rowsPerStretch + firstRow;
}

size_t LineCuts::indexAt(qsizetype offset) const
{
    const auto after = std::upper_bound(cuts_.begin(), cuts_.end(), offset, [](qsizetype at, const Cut &cut) { return at < cut.offset; });
    return size_t(after - cuts_.begin()) - 1;
}

qsizetype LineCuts::endAt(size_t index) const
{
    return index + 1 < cuts_.size() ? cuts_[index + 1].offset : length_;
}

qsizetype LineCuts::nextAnchorAfter(size_t index) const
{
    const auto anchor = std::find_if(cuts_.begin() + qsizetype(index) + 1, cuts_.end(), [](const Cut &cut) { return cut.anchor; });
    return anchor == cuts_.end() ? length_ : anchor->offset;
}

qsizetype LineCuts::stretchAt(qsizetype offset, const Measuring &measuring)
{
    offset = std::clamp<qsizetype>(offset, 0, length_);
    size_t index = indexAt(offset);
    // The walk back ends at an anchor at the latest: invalidate leaves anchors sure, and the first
    // cut is one.
    while (!cuts_[index].sure)
        --index;
    for (;;) {
        if (cuts_[index].rows < 0)
            measure(index, measuring);
        // Measuring may have moved the end to before offset, so the test reads it afresh. The
        // second half serves offset == length_, which belongs to the last stretch.
        if (offset < endAt(index) || index + 1 >= cuts_.size())
            return cuts_[index].offset;
        ++index;
        Q_ASSERT(cuts_[index].sure);
    }
}

qsizetype LineCuts::endOf(qsizetype start, const Measuring &measuring)
{
    const size_t index = indexAt(start);
    Q_ASSERT(cuts_[index].offset == start && cuts_[index].sure);
    if (cuts_[index].rows < 0)
        measure(index, measuring);
    return endAt(index);
}

LineCuts::Probe LineCuts::probeOf(qsizetype start) const
{
    const qsizetype chainEnd = nextAnchorAfter(indexAt(start));
    // An anchor cuts the layout short: from 61440 with the next anchor at 65000, the limit is
    // 65000 instead of 65536, and goesOn is false because the row ends there in any case.
    const qsizetype limit = std::min(start + most, chainEnd);
    return {limit, limit < chainEnd};
}

// The cuts between the stretch's start and its end lay on a chain that an
// edit has left; one at its end is on the chain again, and so is what
// follows it as measured.
void LineCuts::measure(size_t index, const Measuring &measuring)
{
    const qsizetype start = cuts_[index].offset;
    const Probe probe = probeOf(start);
    const Measure found = measuring(start, probe.limit, probe.goesOn);
    Q_ASSERT(found.end > start && found.end <= probe.limit);
    const auto first = cuts_.begin() + qsizetype(index) + 1;
    const auto kept = std::find_if(first, cuts_.end(), [&](const Cut &cut) { return cut.offset >= found.end; });
    // These shares must go before the vector changes, as tally reads each stretch's end from the
    // cut after it.
    for (size_t gone = index; gone < size_t(kept - cuts_.begin()); ++gone)
        tally(gone, -1);
    cuts_[index].rows = found.rows;
    cuts_.erase(first, kept);
    if (found.end < length_) {
        // Where the new end meets an old cut, the chain has come back to it and the measurements
        // after it hold again; otherwise a fresh cut goes in, unmeasured.
        if (index + 1 < cuts_.size() && cuts_[index + 1].offset == found.end) {
            beSure(index + 1);
        } else {
            cuts_.insert(cuts_.begin() + qsizetype(index) + 1, Cut{found.end, -1, false, true});
            tally(index + 1, 1);
        }
    }
    tally(index, 1);
}

void LineCuts::beSure(size_t index)
{
    // Being sure passes on through measured stretches, since each ends where the next begins. It
    // stops at the first unmeasured one, whose end may still move.
    for (; index < cuts_.size() && !cuts_[index].sure; ++index) {
        cuts_[index].sure = true;
        if (cuts_[index].rows < 0)
            return;
    }
}

// The stretches whose layouts reach into [from, to) are to be measured
// again, and the cuts after them, up to the next anchor, may no longer be
// where rows begin.
void LineCuts::invalidate(qsizetype from, qsizetype to)
{
    // A layout reads up to most bytes on from its start, so an edit at 10000 reaches back to cuts
    // from 5904 on.
    auto reaching = std::lower_bound(cuts_.begin(), cuts_.end(), from - most, [](const Cut &cut, qsizetype at) { return cut.offset < at; });
    if (reaching == cuts_.end())
        return;
    for (auto cut = reaching; cut != cuts_.end() && cut->offset < to; ++cut) {
        const size_t index = size_t(cut - cuts_.begin());
        tally(index, -1);
        cut->rows = -1;
        tally(index, 1);
    }
    // The cut before this one lies more than most bytes back, too long for a measured stretch, so
    // nothing vouches for this cut.
    if (reaching->offset >= from && !reaching->anchor)
        reaching->sure = false;
    for (auto cut = reaching + 1; cut != cuts_.end() && !cut->anchor; ++cut)
        cut->sure = false;
}

// A stretch of anchors more than twice as far apart as they are laid gets
// anchors again, so that no chain grows past that.
void LineCuts::anchorLongSegments(const Anchoring &anchoring)
{
    std::vector<qsizetype> added;
    qsizetype segment = 0;
    for (size_t index = 1; index <= cuts_.size(); ++index) {
        if (index < cuts_.size() && !cuts_[index].anchor)
            continue;
        const qsizetype end = index < cuts_.size() ? cuts_[index].offset : length_;
        // A segment of 200000 bytes gets anchors near 65536 and 131072; a third near 196608 would
        // leave less than anchorEvery after it. They are collected first, as inserting would upset
        // the indexes of this walk.
        if (end - segment > 2 * anchorEvery) {
            for (qsizetype nominal = segment + anchorEvery; nominal + anchorEvery <= end; nominal += anchorEvery)
                added.push_back(anchoring(nominal));
        }
        segment = end;
    }
    for (const qsizetype offset : added) {
        const size_t index = indexAt(offset);
        if (cuts_[index].offset == offset) {
            cuts_[index].anchor = true;
            cuts_[index].sure = true;
        } else {
            tally(index, -1);
            cuts_.insert(cuts_.begin() + qsizetype(index) + 1, Cut{offset, -1, true, true});
            tally(index, 1);
            tally(index + 1, 1);
        }
        // Stretches that begin shortly before the anchor may have been laid out past it; they are
        // measured again, now up to the anchor at most.
        invalidate(offset, offset);
    }
}

LineCuts LineCuts::spliced(const LineCuts *head, qsizetype headEnd, const LineCuts *tail, qsizetype tailFrom, qsizetype shift,
                           qsizetype length, qsizetype editedFrom, qsizetype editedTo, const Anchoring &anchoring)
{
    LineCuts made;
    made.length_ = length;
    if (head) {
        for (const Cut &cut : head->cuts_) {
            if (cut.offset >= headEnd)
                break;
            made.cuts_.push_back(cut);
        }
    }
    if (made.cuts_.empty())
        made.cuts_.push_back(Cut{0, -1, true, true});
    if (tail) {
        for (Cut cut : tail->cuts_) {
            cut.offset += shift;
            // tailFrom counts in the old line, the other two bounds in the new one. Together they
            // keep the offsets strictly rising and within the line.
            if (cut.offset - shift < tailFrom || cut.offset <= made.cuts_.back().offset || cut.offset >= length)
                continue;
            // where a line began, the joined line goes on in the same chain
            cut.anchor = cut.anchor && cut.offset - shift > 0;
            made.cuts_.push_back(cut);
        }
    }
    // The sums must be right before invalidate and anchorLongSegments adjust them by differences.
    made.recount();
    made.invalidate(editedFrom, editedTo);
    made.anchorLongSegments(anchoring);
    return made;
}

qsizetype LineCuts::estimatedRows(qsizetype bytes, bool fromLineStart, qsizetype rowsPerStretch)
{
    if (bytes <= 0)
        return 0;
    const qsizetype stretches = (bytes + most - 1) / most;
    return fromLineStart ? 1 + (stretches - 1) * rowsPerStretch : stretches * rowsPerStretch;
}

qsizetype LineCuts::rowsBefore(qsizetype offset, qsizetype rowsPerStretch) const
{
    qsizetype rows = 0;
    for (size_t index = 0; index < cuts_.size() && cuts_[index].offset < offset; ++index) {
        const Cut &cut = cuts_[index];
        const qsizetype end = endAt(index);
        if (cut.rows < 0)
            rows += estimatedRows(std::min(end, offset) - cut.offset, cut.offset == 0, rowsPerStretch);
        else if (end <= offset)
            rows += cut.rows;
    }
    return rows;
}

qsizetype LineCuts::offsetAtRow(qsizetype row, qsizetype rowsPerStretch) const
{
    qsizetype before = 0;
    for (size_t index = 0; index < cuts_.size(); ++index) {
        const Cut &cut = cuts_[index];
        const qsizetype end = endAt(index);
        const qsizetype rows = cut.rows >= 0 ? cut.rows : estimatedRows(end - cut.offset, cut.offset == 0, rowsPerStretch);
        if (row < before + rows) {
            if (cut.rows >= 0)
                return cut.offset;
            // as many stretches on as the rows fill
            const qsizetype into = row - before;
            // This reverses estimatedRows: at 40 rows per stretch, row 0 of the line's first
            // stretch stays at its start, rows 1 to 40 lead 4096 bytes on, and row 41 leads 8192
            // bytes on.
            const qsizetype stretches = cut.offset == 0 ? (into == 0 ? 0 : 1 + (into - 1) / rowsPerStretch) : into / rowsPerStretch;
            return std::min(end - 1, cut.offset + stretches * most);
        }
        before += rows;
    }
    // A row past the last one leads to the last stretch.
    return cuts_.back().offset;
}
