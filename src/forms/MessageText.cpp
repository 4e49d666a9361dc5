#include "forms/MessageText.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// wider than any screen: nothing but a line break breaks a line
constexpr int unbounded = 1 << 24;

} // namespace

MessageText::MessageText(const QString &text)
    : QLabel(text)
{
    setTextFormat(Qt::PlainText);
}

int MessageText::naturalWidth() const
{
    QTextLayout layout;
    layOut(layout, unbounded);
    qreal widest = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        widest = std::max(widest, layout.lineAt(i).naturalTextWidth());
    // a pixel of slack, so rounding never breaks the last word onto a line of its own
    return int(std::ceil(widest)) + 1;
}

int MessageText::heightForWidth(int width) const
{
    QTextLayout layout;
    return layOut(layout, width);
}

QSize MessageText::sizeHint() const
{
    const int width = naturalWidth();
    return {width, heightForWidth(width)};
}

void MessageText::paintEvent(QPaintEvent *)
{
    QTextLayout layout;
    layOut(layout, contentsRect().width());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, contentsRect().topLeft());
}

int MessageText::layOut(QTextLayout &layout, int width) const
{
    QString lines = text();
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(lines);
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // as QPainter expands tabs for a label: every eight widths of an x
    option.setTabStopDistance(8 * fontMetrics().horizontalAdvance(QLatin1Char('x')));
    layout.setTextOption(option);

    const qreal leading = fontMetrics().leading();
    qreal height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += leading;
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return int(std::ceil(std::max<qreal>(height, 0)));
}
