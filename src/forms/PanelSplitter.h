#pragma once

#include <QWidget>

class QShortcut;

// The bar between the left panel and the viewer. Dragging it shows the new
// place as a checkered bar while the panel and the viewer stay; on release
// the panel takes the new width. Esc, or anything else that takes the drag
// away, ends it with nothing changed. The keyboard stays where it was, so a
// drag that ends unseen can never swallow the keys typed afterwards.
// QSplitter resizes while dragging and knows no snapping shut at 30 pixels.
class PanelSplitter final : public QWidget
{
    Q_OBJECT

public:
    explicit PanelSplitter(QWidget *window);

    bool isDragging() const { return dragBar_->isVisible(); }

    // Ends a drag, if one is on, as Esc does: nothing changes.
    void cancelDrag();

signals:
    // The user released the drag at this width of the left panel.
    void panelWidthChosen(int width);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int proposedWidth(const QMouseEvent *event) const;
    void endDrag();

    QWidget *dragBar_;
    QShortcut *escape_;
    int startWidth_ = 0;
    qreal pressedAt_ = 0;
};
