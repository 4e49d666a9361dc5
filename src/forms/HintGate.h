#pragma once

#include <QObject>

class QWidget;

// Lets a window's hint come up once per stay of the pointer: after it has been
// up, it comes back only when the pointer has left the window and returned, or
// after a key press or a click in the window. A key press also takes the hint
// down at once. Watches the window and the widgets it holds when made.
class HintGate final : public QObject
{
    Q_OBJECT

public:
    explicit HintGate(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void takeHintDown();

    QWidget *const window_;
    bool hintWasUp_ = false;
};
