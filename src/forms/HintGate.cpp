#include "forms/HintGate.h"

#include <QEvent>
#include <QWidget>

HintGate::HintGate(QWidget *window)
    : QObject(window)
    , window_(window)
{
    window_->installEventFilter(this);
    const QList<QWidget *> widgets = window_->findChildren<QWidget *>();
    for (QWidget *widget : widgets)
        widget->installEventFilter(this);
}

bool HintGate::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        if (watched != window_)
            return false;
        if (hintWasUp_) {
            // ignored, so Qt does not take the next hint as following this one
            event->ignore();
            return true;
        }
        hintWasUp_ = true;
        return false;
    case QEvent::Leave:
        if (watched == window_)
            hintWasUp_ = false;
        return false;
    case QEvent::KeyPress:
        takeHintDown();
        hintWasUp_ = false;
        return false;
    case QEvent::MouseButtonPress:
        hintWasUp_ = false;
        return false;
    default:
        return false;
    }
}

// Qt takes a hint down on a key press only on macOS, and QToolTip::hideText()
// leaves it up for another 300 ms.
void HintGate::takeHintDown()
{
    const QList<QWidget *> widgets = window_->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->windowType() == Qt::ToolTip && widget->isVisible())
            widget->hide();
    }
}
