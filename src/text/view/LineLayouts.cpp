#include "text/view/LineLayouts.h"

#include "text/CodePage.h"
#include "text/model/TextModel.h"

namespace {

// Layouts kept at most, beyond the lines of any screen
constexpr size_t mostKept = 1024;

} // namespace

void LineLayouts::setFont(const QFont &font)
{
    font_ = font;
    forget();
}

void LineLayouts::setWidth(qreal width)
{
    if (width == width_)
        return;
    width_ = width;
    forget();
}

QTextLayout &LineLayouts::of(qsizetype line)
{
    if (const auto found = layouts_.find(line); found != layouts_.end())
        return *found->second;
    if (layouts_.size() >= mostKept)
        forget();
    const qsizetype start = model_.lineStart(line);
    auto layout = std::make_unique<QTextLayout>(codepage::toUnicode(model_.bytes(start, start + model_.lineLength(line))), font_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    qreal y = 0;
    for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
        row.setLineWidth(width_);
        row.setPosition({0, y});
        y += row.height();
    }
    layout->endLayout();
    return *layouts_.emplace(line, std::move(layout)).first->second;
}
