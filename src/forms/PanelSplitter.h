#pragma once

#include <QWidget>

class QFrame;

// The bar between the left panel and the viewer. Dragging it shows the new
// place as a checkered bar while the panel and the viewer stay; on release
// the panel takes the new width, and Esc during the drag changes nothing.
// QSplitter resizes while dragging and knows no snapping shut at 30 pixels.
class PanelSplitter final : public QWidget
{
    Q_OBJECT

public:
    explicit PanelSplitter(QWidget *window);

    bool isDragging() const { return dragBar_->isVisible(); }

signals:
    // The user released the drag at this width of the left panel.
    void panelWidthChosen(int width);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int proposedWidth(const QMouseEvent *event) const;
    void endDrag();

    QWidget *dragBar_;
    int startWidth_ = 0;
    qreal pressedAt_ = 0;
};
