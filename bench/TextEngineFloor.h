#pragma once

#include <QFont>
#include <QImage>
#include <QString>

// What Qt's text engine alone costs to fill a pane with the start of a text:
// each line laid out by a QTextLayout with word wrap until the rows reach the
// pane's bottom, and drawn into an image of the pane's size. No widget, no
// event, no scroll bar: what any pane built on Qt's text must do per show.
class TextEngineFloor
{
public:
    TextEngineFloor(const QFont &font, QSize pane, qreal margin);

    // The milliseconds it takes to lay out and draw what the pane shows.
    double timeShow(const QString &text);

private:
    QFont font_;
    QImage image_;
    qreal margin_;
};
