/*
 * Lays text out stretch by stretch and keeps the layouts by the position where each stretch
 * starts. A short line is one stretch; a longer one has a LineCuts, whose measuring callback makes
 * layouts here that laidOut then finds. Row counts come from the model's line weights plus
 * extraRows_, the rows by which a line differs from that estimate, so counting needs no layout. An
 * edit needs textChanging while the model still holds the old text and textChanged once it holds
 * the new, as the second works from the line that the first noted.
 */
#include "text/view/LineLayouts.h"

#include "text/rules/CodePage.h"
#include "text/model/TextModel.h"

#include <QFontMetricsF>

namespace {

// Layouts kept at most, beyond the stretches of any screen
constexpr size_t mostKept = 1024;
// how far before an anchor's place a word break is looked for
constexpr qsizetype anchorReach = 256;

// The entries of the lines from first to last go; those of the lines after
// them move by shift lines, each node in place.
template <typename Value>
void renumberLines(std::map<qsizetype, Value> &entries, qsizetype first, qsizetype last, qsizetype shift)
{
    entries.erase(entries.lower_bound(first), entries.upper_bound(last));
    if (shift == 0)
        return;
    std::vector<typename std::map<qsizetype, Value>::node_type> moved;
    // All nodes come out before one goes back in: a node put back under a higher number would
    // still lie after last and be drawn out again without end.
    while (entries.upper_bound(last) != entries.end())
        moved.push_back(entries.extract(entries.upper_bound(last)));
    for (auto &node : moved) {
        node.key() += shift;
        entries.insert(entries.end(), std::move(node));
    }
}

} // namespace

LineLayouts::LineLayouts(TextModel &model)
    : model_(model)
{
    // Line weights must count in the same 4096 bytes as the cuts, because the row counts combine
    // the two.
    model.setBytesPerWeight(LineCuts::most);
    countRowsPerStretch();
    extraRows_.reset(model_.lineCount());
}

// Drops the layouts alone. The cuts and row counts stay, so a stretch can be laid out again from
// the same start.
void LineLayouts::forget()
{
    Q_ASSERT(!lent_);
    layouts_.clear();
}

void LineLayouts::setFont(const QFont &font)
{
    font_ = font;
    countRowsPerStretch();
    forget();
    // The cuts lie where rows began in the old font, and the extra rows were counted in it, so
    // neither outlives the change.
    cuts_.clear();
    extraRows_.reset(model_.lineCount());
}

void LineLayouts::setWidth(qreal width)
{
    // An unchanged width keeps all that was measured; a new one moves the row starts and so
    // discards the cuts along with the layouts.
    if (width == width_)
        return;
    width_ = width;
    countRowsPerStretch();
    forget();
    cuts_.clear();
    extraRows_.reset(model_.lineCount());
}

void LineLayouts::textChanging(const TextChange &change)
{
    // The line where the removed bytes end can be found only before the change. moveCuts takes
    // that line's cuts as the tail and its old start to convert their offsets.
    changingLine_ = model_.lineOf(change.position + change.removed);
    changingLineStart_ = model_.lineStart(changingLine_);
}

void LineLayouts::textChanged(const TextChange &change)
{
    Q_ASSERT(!lent_);
    // Layouts move first, since moveCuts compares them with the new cuts by their new positions.
    moveLayouts(change);
    moveCuts(change);
    // With 5 bytes at 10 replaced by 2, a preedit at 20 moves to 17, while one at 12, inside the
    // removed bytes, lands at 12, the end of the new ones.
    if (preeditPosition_ >= change.position)
        preeditPosition_ = std::max(change.position + change.inserted, preeditPosition_ + change.inserted - change.removed);
}

// The layouts made of bytes the change reached go; those after it move with
// the text, kept as they were laid out.
void LineLayouts::moveLayouts(const TextChange &change)
{
    const qsizetype shift = change.inserted - change.removed;
    // With nothing removed, after is one past the change, so a layout that begins right at an
    // insertion is not moved as unchanged but tested below.
    const qsizetype after = change.position + std::max<qsizetype>(change.removed, 1);
    // The shifted layouts wait in a map of their own, as their new keys could collide with entries
    // that are yet to be dropped.
    std::map<qsizetype, Laid> moved;
    for (auto kept = layouts_.lower_bound(after); kept != layouts_.end(); ++kept) {
        Laid laid = std::move(kept->second);
        laid.limit += shift;
        moved.emplace_hint(moved.end(), kept->first + shift, std::move(laid));
    }
    layouts_.erase(layouts_.lower_bound(after), layouts_.end());
    for (auto laid = layouts_.lower_bound(change.position - LineCuts::most); laid != layouts_.end();) {
        const Laid &made = laid->second;
        // A layout that stops right at the change stays if its line went on in the same chain, as
        // none of its bytes changed. Without goesOn its text ended there, and new bytes may belong
        // to it, as when typing at a line's end.
        const bool reached = made.limit > change.position || (made.limit == change.position && !made.goesOn);
        laid = reached ? layouts_.erase(laid) : std::next(laid);
    }
    layouts_.merge(moved);
}

// The cuts of the lines the change touched are spliced from what lies
// before and after it; the rows counted for them go, and the lines after
// are numbered anew.
void LineLayouts::moveCuts(const TextChange &change)
{
    const qsizetype position = change.position;
    const qsizetype shift = change.inserted - change.removed;
    const qsizetype first = model_.lineOf(position);
    const qsizetype last = model_.lineOf(position + change.inserted);
    const auto cutsAt = [this](qsizetype line) -> const LineCuts * {
        const auto found = cuts_.find(line);
        return found == cuts_.end() ? nullptr : &found->second;
    };
    const LineCuts *head = cutsAt(first);
    const LineCuts *tail = cutsAt(changingLine_);
    const qsizetype tailFrom = position + change.removed - changingLineStart_;
    const auto isLong = [this](qsizetype line) { return model_.lineLength(line) > LineCuts::most; };
    std::map<qsizetype, LineCuts> made;
    const qsizetype firstStart = model_.lineStart(first);
    const qsizetype into = position - firstStart;
    if (first == last) {
        // The shift turns offsets in the old line into offsets in the new one. If the two bytes at
        // 6000 are deleted to join a line starting at 6002 to one starting at 1000, it is 6002 - 2
        // - 1000 = 5000. A line that had no cuts gets none here; cutsOf makes them when they are
        // needed.
        if ((head || tail) && isLong(first))
            made.emplace(first, LineCuts::spliced(head, into, tail, tailFrom, changingLineStart_ + shift - firstStart, model_.lineLength(first),
                                                  into, into + change.inserted, anchoring(firstStart)));
    } else {
        // The first line now ends in inserted text, so all of it from the change on counts as
        // edited, and there is no tail to take cuts from.
        if (head && isLong(first))
            made.emplace(first, LineCuts::spliced(head, into, nullptr, 0, 0, model_.lineLength(first), into, model_.lineLength(first),
                                                  anchoring(firstStart)));
        const qsizetype lastStart = model_.lineStart(last);
        if (tail && isLong(last))
            made.emplace(last, LineCuts::spliced(nullptr, 0, tail, tailFrom, changingLineStart_ + shift - lastStart, model_.lineLength(last), 0,
                                                 position + change.inserted - lastStart, anchoring(lastStart)));
    }
    // head and tail point into cuts_, so the spliced cuts had to be made before this erases the
    // old entries.
    renumberLines(cuts_, first, changingLine_, last - changingLine_);
    extraRows_.replace(first, changingLine_, last - first + 1);
    // a layout of a spliced line kept past an anchor placed anew is made again
    for (const auto &[line, cuts] : made) {
        const qsizetype start = model_.lineStart(line);
        for (auto laid = layouts_.lower_bound(start); laid != layouts_.end() && laid->first <= start + cuts.length();) {
            const bool stale = laid->second.limit != start + cuts.probeOf(laid->first - start).limit;
            laid = stale ? layouts_.erase(laid) : std::next(laid);
        }
        countRows(line, cuts);
    }
    cuts_.merge(made);
}

void LineLayouts::setPreedit(qsizetype position, const QString &text, const QList<QTextLayout::FormatRange> &formats)
{
    Q_ASSERT(!lent_);
    // The old stretch was laid out with the preedit in it, the new one without it, so both layouts
    // go. The old stretch has to be found before preeditPosition_ changes.
    if (!preedit_.isEmpty())
        layouts_.erase(stretchOf(preeditPosition_));
    preeditPosition_ = position;
    preedit_ = text;
    preeditFormats_ = formats;
    layouts_.erase(stretchOf(position));
}

bool LineLayouts::holdsPreedit(qsizetype stretch)
{
    return !preedit_.isEmpty() && stretchOf(preeditPosition_) == stretch;
}

int LineLayouts::preeditBefore(qsizetype position)
{
    return position >= preeditPosition_ && holdsPreedit(stretchOf(position)) ? int(preedit_.size()) : 0;
}

// With a preedit of 3 characters at position 10 of a stretch that starts at 0, place 15 is
// position 12, and places 10 to 13 all lead to 10, as the preedit takes up no text.
qsizetype LineLayouts::fromLayout(qsizetype stretch, int place)
{
    const qsizetype position = stretch + place;
    if (position <= preeditPosition_ || !holdsPreedit(stretch))
        return position;
    return std::max(preeditPosition_, position - preedit_.size());
}

LineCuts *LineLayouts::cutsOf(qsizetype line)
{
    const qsizetype length = model_.lineLength(line);
    // Null tells the callers that the line is a single stretch beginning at its start.
    if (length <= LineCuts::most)
        return nullptr;
    auto found = cuts_.find(line);
    if (found == cuts_.end()) {
        found = cuts_.emplace(line, LineCuts(length, anchoring(model_.lineStart(line)))).first;
        countRows(line, found->second);
    }
    Q_ASSERT(found->second.length() == length);
    return &found->second;
}

void LineLayouts::countRows(qsizetype line, const LineCuts &cuts)
{
    const qsizetype perStretch = rowsPerStretch_;
    // If the cuts count 95 rows where the estimate for the line's bytes is 81, the line is entered
    // with 14. This has to be called again after measuring, which changes cuts.rows.
    extraRows_.set(line, cuts.rows(perStretch) - LineCuts::estimatedRows(cuts.length(), true, perStretch));
}

// A stretch's layout is kept as it is measured, unless the preedit shows
// in it: the cuts go by the text alone.
LineCuts::Measuring LineLayouts::measuring(qsizetype lineStart)
{
    // LineCuts counts from the line's start, while layouts are kept by position in the text, so
    // the callback converts both ways. It holds lineStart as a copy and is of no use once an edit
    // moves the line.
    return [this, lineStart](qsizetype start, qsizetype limit, bool goesOn) {
        Laid laid = layOut(lineStart + start, lineStart + limit, goesOn, false);
        const qsizetype end = laid.end(lineStart + start);
        const LineCuts::Measure found{end - lineStart, laid.rows};
        const bool preedit = !preedit_.isEmpty() && preeditPosition_ >= lineStart + start && preeditPosition_ <= end;
        if (!preedit)
            keep(lineStart + start, std::move(laid));
        return found;
    };
}

// An anchor goes just after the last space before its place, so that the
// row cut short there ends at a word's end.
LineCuts::Anchoring LineLayouts::anchoring(qsizetype lineStart) const
{
    return [this, lineStart](qsizetype place) {
        // The search starts at offset 1 or later, so an anchor cannot fall on the line's start.
        // For a place of 65536 it looks from 65280 on: a space at index 200 there gives 65481, and
        // no space gives 65536 itself.
        const qsizetype from = std::max<qsizetype>(1, place - anchorReach);
        const qsizetype space = model_.bytes(lineStart + from, lineStart + place).lastIndexOf(' ');
        return space < 0 ? place : from + space + 1;
    };
}

qsizetype LineLayouts::stretchOf(qsizetype position)
{
    const qsizetype line = model_.lineOf(position);
    const qsizetype start = model_.lineStart(line);
    LineCuts *cuts = cutsOf(line);
    if (!cuts)
        return start;
    const qsizetype stretch = start + cuts->stretchAt(position - start, measuring(start));
    // Finding the stretch may have measured others on the way, so the line's row count is brought
    // up to date.
    countRows(line, *cuts);
    return stretch;
}

// The argument must be the start of a stretch, as LineCuts::endOf asserts for a line that has
// cuts.
qsizetype LineLayouts::endOf(qsizetype stretch)
{
    const qsizetype line = model_.lineOf(stretch);
    const qsizetype start = model_.lineStart(line);
    LineCuts *cuts = cutsOf(line);
    if (!cuts)
        return model_.lineEnd(line);
    const qsizetype end = start + cuts->endOf(stretch - start, measuring(start));
    countRows(line, *cuts);
    return end;
}

std::optional<qsizetype> LineLayouts::nextStretch(qsizetype stretch)
{
    const qsizetype line = model_.lineOf(stretch);
    const qsizetype end = endOf(stretch);
    if (end < model_.lineEnd(line))
        return end;
    if (line + 1 < model_.lineCount())
        return model_.lineStart(line + 1);
    return std::nullopt;
}

std::optional<qsizetype> LineLayouts::previousStretch(qsizetype stretch)
{
    const qsizetype line = model_.lineOf(stretch);
    // The byte before a stretch's start lies in the stretch before it, which stretchOf finds,
    // measuring if it must.
    if (stretch > model_.lineStart(line))
        return stretchOf(stretch - 1);
    if (line == 0)
        return std::nullopt;
    return stretchOf(model_.lineEnd(line - 1));
}

qsizetype LineLayouts::lastStretch()
{
    return stretchOf(model_.size());
}

// The reference points into layouts_ and lasts until that entry is dropped or replaced, which a
// later call that lays out another stretch can do.
const LineLayouts::Laid &LineLayouts::laidOut(qsizetype stretch)
{
    Q_ASSERT(!lent_);
    if (const auto found = layouts_.find(stretch); found != layouts_.end())
        return found->second;
    const bool preedit = holdsPreedit(stretch);
    const qsizetype line = model_.lineOf(stretch);
    const qsizetype start = model_.lineStart(line);
    LineCuts *cuts = cutsOf(line);
    if (!cuts) {
        Laid laid = layOut(stretch, model_.lineEnd(line), false, preedit);
        extraRows_.set(line, laid.rows - 1);
        return keep(stretch, std::move(laid));
    }
    const qsizetype end = start + cuts->endOf(stretch - start, measuring(start));
    countRows(line, *cuts);
    // The cuts go by the text without the preedit, so the text ends where the measured stretch
    // does. goesOn is false to count all rows, since the preedit may push the text onto more of
    // them.
    if (preedit)
        return keep(stretch, layOut(stretch, end, false, true));
    // The call to endOf may just have measured this stretch, and its layout was then kept.
    if (const auto measured = layouts_.find(stretch); measured != layouts_.end())
        return measured->second;
    // The stretch was measured earlier but its layout has been dropped; the same limit and goesOn
    // bring back the same rows.
    const LineCuts::Probe probe = cuts->probeOf(stretch - start);
    return keep(stretch, layOut(stretch, start + probe.limit, probe.goesOn, false));
}

const LineLayouts::Laid &LineLayouts::keep(qsizetype start, Laid laid)
{
    // A full store is emptied as a whole, so a reference that laidOut gave before may end here.
    if (layouts_.size() >= mostKept)
        forget();
    return layouts_.insert_or_assign(start, std::move(laid)).first->second;
}

// Where the line goes on past limit, the last row may end otherwise in the
// whole line: the stretch ends where that row begins, unless it is its only row.
LineLayouts::Laid LineLayouts::layOut(qsizetype start, qsizetype limit, bool goesOn, bool withPreedit)
{
    ++made_;
    auto layout = std::make_unique<QTextLayout>(codepage::toUnicode(model_.bytes(start, limit)), font_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    if (withPreedit) {
        // A layout character is taken to stand for one byte of text, so the distance in bytes
        // serves as the place in the layout. The formats count from the preedit's start and move
        // on by as much.
        const int at = int(std::clamp<qsizetype>(preeditPosition_ - start, 0, limit - start));
        QList<QTextLayout::FormatRange> formats = preeditFormats_;
        for (QTextLayout::FormatRange &format : formats)
            format.start += at;
        layout->setPreeditArea(at, preedit_);
        layout->setFormats(formats);
    }
    layout->beginLayout();
    qreal y = 0;
    for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
        row.setLineWidth(width_);
        row.setPosition({0, y});
        y += row.height();
    }
    layout->endLayout();
    const int rows = std::max(1, layout->lineCount());
    return {std::move(layout), goesOn && rows > 1 ? rows - 1 : rows, limit, goesOn};
}

qreal LineLayouts::heightOf(qsizetype stretch)
{
    const Laid &laid = laidOut(stretch);
    // The height goes to the last counted row: a further row that was laid out but belongs to the
    // next stretch is left out.
    const QTextLine last = laid.layout->lineAt(laid.rows - 1);
    return last.isValid() ? last.y() + last.height() : 0;
}

int LineLayouts::rowCount(qsizetype stretch)
{
    return laidOut(stretch).rows;
}

qreal LineLayouts::rowHeight(ViewRow row)
{
    return with(row.stretch, [&](const QTextLayout &layout) { return layout.lineAt(row.row).height(); });
}

// The height that the row above leaves over beyond its text, whose own height is rounded down:
// 17.4 with a text of 16.8 gives 1.4. A line's first row has none, and the first row of a later
// stretch looks to the last row of the stretch before.
qreal LineLayouts::topGap(ViewRow row)
{
    if (row.row == 0 && model_.lineStart(model_.lineOf(row.stretch)) == row.stretch)
        return 0;
    ViewRow above{row.stretch, row.row - 1};
    if (row.row == 0) {
        above.stretch = previousStretch(row.stretch).value_or(row.stretch);
        above.row = rowCount(above.stretch) - 1;
    }
    return with(above.stretch, [&](const QTextLayout &layout) {
        const QTextLine line = layout.lineAt(above.row);
        return line.height() - std::floor(line.naturalTextRect().height());
    });
}

// Measured from the top of the stretch's own layout, not from the top of the line.
qreal LineLayouts::rowY(ViewRow row)
{
    return with(row.stretch, [&](const QTextLayout &layout) { return layout.lineAt(row.row).y(); });
}

// As a plain text edit counts a line it has not laid out as one row, a long
// line's stretches not laid out count as many rows as 4 KiB fill in the
// font's average width, its first one row.
void LineLayouts::countRowsPerStretch()
{
    // A width of 800 at an average of 8 holds 100 characters a row, so 4096 bytes count 40 rows.
    // Both lower bounds keep a narrow or very wide pane from giving zero.
    const qreal perRow = std::max<qreal>(1, width_ / QFontMetricsF(font_).averageCharWidth());
    rowsPerStretch_ = std::max<qsizetype>(1, qsizetype(LineCuts::most / perRow));
}

// The model weighs a line by the stretches its bytes fill, which is the
// estimate of every line not laid out; the lines laid out add what they hold
// beyond it.
qsizetype LineLayouts::rowsBefore(qsizetype position)
{
    const qsizetype line = model_.lineOf(position);
    const qsizetype perStretch = rowsPerStretch_;
    // Three lines before that weigh 1, 3 and 1 count 3 + (5 - 3) * 40 = 83 rows, plus their extra
    // rows. In a line of one stretch the place within the line adds nothing.
    qsizetype rows = line + (model_.weightBefore(line) - line) * perStretch + extraRows_.before(line);
    const qsizetype into = position - model_.lineStart(line);
    if (const auto cut = cuts_.find(line); cut != cuts_.end())
        rows += cut->second.rowsBefore(into, perStretch);
    else if (model_.lineLength(line) > LineCuts::most)
        rows += LineCuts::estimatedRows(into, true, perStretch) - (into > 0 ? 1 : 0);
    return rows;
}

qsizetype LineLayouts::rowsInAll()
{
    const qsizetype lines = model_.lineCount();
    const qsizetype perStretch = rowsPerStretch_;
    // every line counts one row, and as many more for each further stretch its bytes fill
    return lines + (model_.weightInAll() - lines) * perStretch + extraRows_.before(lines);
}

qsizetype LineLayouts::positionAtRow(qsizetype row)
{
    qsizetype low = 0;
    qsizetype high = model_.lineCount() - 1;
    while (low < high) {
        // The search finds the last line whose first row is at or before row. Rounding up makes
        // low = middle move forward even when two lines are left.
        const qsizetype middle = (low + high + 1) / 2;
        if (rowsBefore(model_.lineStart(middle)) <= row)
            low = middle;
        else
            high = middle - 1;
    }
    const qsizetype start = model_.lineStart(low);
    const qsizetype into = row - rowsBefore(start);
    const qsizetype perStretch = rowsPerStretch_;
    if (const auto cut = cuts_.find(low); cut != cuts_.end())
        return start + cut->second.offsetAtRow(into, perStretch);
    // Without cuts the estimate is reversed: at 40 rows per stretch, rows 1 to 40 lead 4096 bytes
    // into the line and row 41 leads 8192, at most to the line's end.
    if (model_.lineLength(low) > LineCuts::most && into > 0)
        return start + std::min(model_.lineLength(low), (1 + (into - 1) / perStretch) * LineCuts::most);
    return start;
}

qsizetype LineLayouts::stretchesBefore(qsizetype position) const
{
    const qsizetype line = model_.lineOf(position);
    // Goes by bytes alone, whatever the font, width or cuts: with a weight of 5 before the line,
    // 9000 bytes into it is 5 + 2 = 7.
    return model_.weightBefore(line) + (position - model_.lineStart(line)) / LineCuts::most;
}

qsizetype LineLayouts::stretchesInAll() const
{
    return model_.weightInAll();
}

ViewRow LineLayouts::rowOf(qsizetype position, int shift)
{
    const qsizetype stretch = stretchOf(position);
    const Laid &laid = laidOut(stretch);
    const QTextLine line = laid.layout->lineForTextPosition(int(position - stretch) + shift);
    // A place in the row that was laid out but left to the next stretch is drawn back to the last
    // counted row; if the layout has no row for the place, it is row 0.
    return {stretch, line.isValid() ? std::min(line.lineNumber(), laid.rows - 1) : 0};
}
