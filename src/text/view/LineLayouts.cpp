#include "text/view/LineLayouts.h"

#include "text/rules/CodePage.h"
#include "text/model/TextModel.h"

#include <QFontMetricsF>

namespace {

// Layouts kept at most, beyond the stretches of any screen
constexpr size_t mostKept = 1024;

// The entries of stretches from first to the end give way to those from
// next - shift on, numbered shift more.
template <typename Value>
void renumber(std::map<qsizetype, Value> &entries, qsizetype first, qsizetype next, qsizetype shift)
{
    std::map<qsizetype, Value> moved;
    for (auto kept = entries.lower_bound(next - shift); kept != entries.end(); ++kept)
        moved.emplace_hint(moved.end(), kept->first + shift, std::move(kept->second));
    entries.erase(entries.lower_bound(first), entries.end());
    entries.merge(moved);
}

} // namespace

LineLayouts::LineLayouts(const TextModel &model)
    : model_(model)
    , stretches_(model.stretchCount())
{
}

void LineLayouts::forget()
{
    Q_ASSERT(!lent_);
    layouts_.clear();
}

// The stretches of the edited lines go; those of the lines after them move
// by as many stretches as the text gained, kept as they were laid out.
void LineLayouts::textChanged(const TextChange &change)
{
    Q_ASSERT(!lent_);
    const qsizetype first = stretchOf(change.position);
    const qsizetype lastLine = model_.lineOf(change.position + change.inserted);
    const qsizetype next = lastLine + 1 < model_.lineCount() ? model_.firstStretchOf(lastLine + 1) : model_.stretchCount();
    const qsizetype shift = model_.stretchCount() - stretches_;
    renumber(layouts_, first, next, shift);
    renumber(rowsMissed_, first, next, shift);
    stretches_ = model_.stretchCount();
    if (preeditPosition_ >= change.position)
        preeditPosition_ = std::max(change.position + change.inserted, preeditPosition_ + change.inserted - change.removed);
}

void LineLayouts::setFont(const QFont &font)
{
    font_ = font;
    forget();
    rowsMissed_.clear();
}

void LineLayouts::setWidth(qreal width)
{
    if (width == width_)
        return;
    width_ = width;
    forget();
    rowsMissed_.clear();
}

void LineLayouts::setPreedit(qsizetype position, const QString &text, const QList<QTextLayout::FormatRange> &formats)
{
    Q_ASSERT(!lent_);
    if (!preedit_.isEmpty())
        layouts_.erase(stretchOf(preeditPosition_));
    preeditPosition_ = position;
    preedit_ = text;
    preeditFormats_ = formats;
    layouts_.erase(stretchOf(position));
}

qsizetype LineLayouts::stretchOf(qsizetype position) const
{
    const qsizetype line = model_.lineOf(position);
    const qsizetype into = std::clamp<qsizetype>(position - model_.lineStart(line), 0, model_.lineLength(line));
    const qsizetype last = model_.lineLength(line) == 0 ? 0 : (model_.lineLength(line) - 1) / TextModel::stretchBytes;
    return model_.firstStretchOf(line) + std::min(into / TextModel::stretchBytes, last);
}

int LineLayouts::preeditBefore(qsizetype position) const
{
    const bool after = !preedit_.isEmpty() && position >= preeditPosition_ && stretchOf(preeditPosition_) == stretchOf(position);
    return after ? int(preedit_.size()) : 0;
}

qsizetype LineLayouts::fromLayout(qsizetype stretch, int place) const
{
    const qsizetype position = startOf(stretch) + place;
    if (preedit_.isEmpty() || stretchOf(preeditPosition_) != stretch || position <= preeditPosition_)
        return position;
    return std::max(preeditPosition_, position - preedit_.size());
}

qsizetype LineLayouts::startOf(qsizetype stretch) const
{
    const qsizetype line = model_.lineOfStretch(stretch);
    return model_.lineStart(line) + (stretch - model_.firstStretchOf(line)) * TextModel::stretchBytes;
}

const QTextLayout &LineLayouts::laidOut(qsizetype stretch)
{
    Q_ASSERT(!lent_);
    if (const auto found = layouts_.find(stretch); found != layouts_.end())
        return *found->second;
    if (layouts_.size() >= mostKept)
        forget();
    const qsizetype line = model_.lineOfStretch(stretch);
    const qsizetype start = startOf(stretch);
    const qsizetype end = std::min(start + TextModel::stretchBytes, model_.lineStart(line) + model_.lineLength(line));
    ++made_;
    auto layout = std::make_unique<QTextLayout>(codepage::toUnicode(model_.bytes(start, end)), font_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    if (!preedit_.isEmpty() && stretchOf(preeditPosition_) == stretch) {
        const int at = int(std::clamp<qsizetype>(preeditPosition_ - start, 0, end - start));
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
    if (const qsizetype missed = layout->lineCount() - estimatedRows(stretch); missed != 0)
        rowsMissed_[stretch] = missed;
    else
        rowsMissed_.erase(stretch);
    return *layouts_.emplace(stretch, std::move(layout)).first->second;
}

qsizetype LineLayouts::stretchCount() const
{
    return model_.stretchCount();
}

int LineLayouts::rowCount(qsizetype stretch)
{
    return with(stretch, [](const QTextLayout &layout) { return std::max(1, layout.lineCount()); });
}

qreal LineLayouts::rowHeight(ViewRow row)
{
    return with(row.stretch, [&](const QTextLayout &layout) { return layout.lineAt(row.row).height(); });
}

qreal LineLayouts::rowY(ViewRow row)
{
    return with(row.stretch, [&](const QTextLayout &layout) { return layout.lineAt(row.row).y(); });
}

// As a plain text edit counts a line it has not laid out as one row: a
// stretch that starts a line counts one, and any further stretch of a long
// line as many rows as its bytes fill in the font's average width.
qsizetype LineLayouts::estimatedRows(qsizetype stretch) const
{
    if (model_.firstStretchOf(model_.lineOfStretch(stretch)) == stretch)
        return 1;
    return rowsOfWholeStretch();
}

qsizetype LineLayouts::rowsOfWholeStretch() const
{
    const qreal perRow = std::max<qreal>(1, width_ / QFontMetricsF(font_).averageCharWidth());
    return std::max<qsizetype>(1, qsizetype(TextModel::stretchBytes / perRow));
}

qsizetype LineLayouts::rowsBefore(qsizetype stretch)
{
    const qsizetype lines = stretch == 0 ? 0 : model_.lineOfStretch(stretch - 1) + 1;
    qsizetype rows = lines + (stretch - lines) * rowsOfWholeStretch();
    for (auto missed = rowsMissed_.begin(); missed != rowsMissed_.end() && missed->first < stretch; ++missed)
        rows += missed->second;
    return rows;
}

qsizetype LineLayouts::stretchAtRow(qsizetype row)
{
    qsizetype low = 0;
    qsizetype high = stretchCount() - 1;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (rowsBefore(middle) <= row)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

ViewRow LineLayouts::rowOf(qsizetype position, int shift)
{
    const qsizetype stretch = stretchOf(position);
    const int at = int(position - startOf(stretch)) + shift;
    const QTextLine line = laidOut(stretch).lineForTextPosition(at);
    return {stretch, line.isValid() ? line.lineNumber() : 0};
}
