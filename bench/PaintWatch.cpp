#include "PaintWatch.h"

#include "Measure.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include <stdexcept>

PaintWatch::PaintWatch(QWidget *widget)
    : QObject(widget)
{
    widget->installEventFilter(this);
}

bool PaintWatch::eventFilter(QObject *, QEvent *event)
{
    // the paint itself runs right after the filter, within the same event
    if (event->type() == QEvent::Paint)
        ++paints_;
    return false;
}

void PaintWatch::waitForPaintAfter(int before) const
{
    const auto start = Clock::now();
    // the paint runs inside processEvents, so once the count moved it is done
    while (paints_ == before) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (millisecondsSince(start) > 60'000)
            throw std::runtime_error("a widget did not paint within a minute");
    }
}

void showAndWait(QWidget &widget)
{
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
        throw std::runtime_error("the window was never shown");
    QTest::qWait(50);
}
