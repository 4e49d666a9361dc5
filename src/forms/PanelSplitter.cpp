#include "forms/PanelSplitter.h"

#include "forms/SplitterRule.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

namespace {

// The splitter's new place during a drag: a fine black-and-white checker.
class DragBar final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.fillRect(rect(), QBrush(Qt::black, Qt::Dense4Pattern));
    }
};

// Wayland grants a pointer grab to popups alone and warns at every other ask;
// its compositor sends a pressed pointer on to the window it was pressed in.
// Qt offers no query for this, only the platform's name.
bool platformGrantsPointerGrab()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

PanelSplitter::PanelSplitter(QWidget *window)
    : QWidget(window), dragBar_(new DragBar(window)), escape_(new QShortcut(Qt::Key_Escape, this))
{
    setCursor(Qt::SplitHCursor);
    // a move with the button up tells of a drag that lost its release
    setMouseTracking(true);
    dragBar_->hide();
    // the window's shortcut, so Esc ends the drag wherever the focus is
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, &PanelSplitter::cancelDrag);
    // the focus moving on, within the window or out of it, takes the drag away too
    connect(qobject_cast<QApplication *>(QCoreApplication::instance()), &QApplication::focusChanged, this,
            &PanelSplitter::cancelDrag);
}

void PanelSplitter::cancelDrag()
{
    if (isDragging())
        endDrag();
}

// Another window made active takes the mouse away: the release goes there.
bool PanelSplitter::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate)
        cancelDrag();
    return QWidget::event(event);
}

void PanelSplitter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        // another button in the middle of a drag takes it away; a right one opens the menu
        cancelDrag();
        event->ignore();
        return;
    }
    startWidth_ = x();
    pressedAt_ = event->globalPosition().x();
    dragBar_->setGeometry(geometry());
    dragBar_->raise();
    dragBar_->show();
    escape_->setEnabled(true);
    // every move comes here, wherever the pointer is
    if (platformGrantsPointerGrab())
        grabMouse();
}

void PanelSplitter::mouseMoveEvent(QMouseEvent *event)
{
    if (!isDragging())
        return;
    // the button came up where this splitter never heard of it: the grab was lost
    if (!(event->buttons() & Qt::LeftButton))
        endDrag();
    else
        dragBar_->move(proposedWidth(event), 0);
}

void PanelSplitter::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isDragging())
        return;
    const int width = proposedWidth(event);
    endDrag();
    emit panelWidthChosen(width);
}

int PanelSplitter::proposedWidth(const QMouseEvent *event) const
{
    const int movement = qRound(event->globalPosition().x() - pressedAt_);
    return proposedPanelWidth(startWidth_, movement, parentWidget()->width());
}

void PanelSplitter::endDrag()
{
    dragBar_->hide();
    escape_->setEnabled(false);
    if (platformGrantsPointerGrab())
        releaseMouse();
}
