#pragma once

#include <QObject>

class QWidget;

// Counts the paint events a widget gets, so a benchmark can wait until the
// user would see the result of what it just did.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *widget);

    int paints() const { return paints_; }

    // Handles events until the widget has painted after the count before;
    // throws when that takes more than a minute.
    void waitForPaintAfter(int before) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int paints_ = 0;
};

// Shows the widget on the offscreen screen and waits until it was painted.
void showAndWait(QWidget &widget);
