/*
 * Lays out a text line by line until the image is full, then draws what was laid out, and times
 * both together. The image is made once and reused by every show, so its allocation is not in the
 * figure.
 */
#include "TextEngineFloor.h"

#include "Measure.h"

#include <QPainter>
#include <QTextLayout>

#include <memory>
#include <vector>

TextEngineFloor::TextEngineFloor(const QFont &font, QSize pane, qreal margin)
    // the window's backing store on X11 and offscreen
    : font_(font), image_(pane, QImage::Format_RGB32), margin_(margin)
{
}

double TextEngineFloor::timeShow(const QString &text)
{
    const auto start = Clock::now();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The layouts are kept until all are ready, because drawing starts only after the last one.
    std::vector<std::unique_ptr<QTextLayout>> shown;
    qreal y = margin_;
    // An empty last line counts too, hence <=. In "ab", CR LF, "cd" the lines start at 0 and 4,
    // and the next start, 8, is past the size of 6 and ends the loop.
    for (qsizetype from = 0; from <= text.size() && y < image_.height();) {
        qsizetype end = text.indexOf(QLatin1String("\r\n"), from);
        if (end < 0)
            end = text.size();
        auto layout = std::make_unique<QTextLayout>(text.mid(from, end - from), font_);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
            row.setLineWidth(image_.width() - 2 * margin_);
            // y runs on through all the lines of the text, so each layout can be drawn at the same
            // origin below.
            row.setPosition({0, y});
            y += row.height();
        }
        layout->endLayout();
        shown.push_back(std::move(layout));
        from = end + 2;
    }
    QPainter painter(&image_);
    painter.fillRect(image_.rect(), Qt::white);
    painter.setClipRect(QRectF(0, margin_, image_.width(), image_.height() - margin_));
    painter.setPen(Qt::black);
    for (const auto &layout : shown)
        layout->draw(&painter, {margin_, 0});
    painter.end();
    return millisecondsSince(start);
}
