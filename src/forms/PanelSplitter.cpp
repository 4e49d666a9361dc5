#include "forms/PanelSplitter.h"

#include "forms/SplitterRule.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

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

} // namespace

PanelSplitter::PanelSplitter(QWidget *window)
    : QWidget(window), dragBar_(new DragBar(window))
{
    setCursor(Qt::SplitHCursor);
    dragBar_->hide();
}

void PanelSplitter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    startWidth_ = x();
    pressedAt_ = event->globalPosition().x();
    dragBar_->setGeometry(geometry());
    dragBar_->raise();
    dragBar_->show();
    // Esc ends the drag wherever the focus is
    grabKeyboard();
}

void PanelSplitter::mouseMoveEvent(QMouseEvent *event)
{
    if (isDragging())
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

void PanelSplitter::keyPressEvent(QKeyEvent *event)
{
    if (isDragging() && event->key() == Qt::Key_Escape)
        endDrag();
    else
        QWidget::keyPressEvent(event);
}

int PanelSplitter::proposedWidth(const QMouseEvent *event) const
{
    const int movement = qRound(event->globalPosition().x() - pressedAt_);
    return proposedPanelWidth(startWidth_, movement, parentWidget()->width());
}

void PanelSplitter::endDrag()
{
    dragBar_->hide();
    releaseKeyboard();
}
