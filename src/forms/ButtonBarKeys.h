#pragma once

#include <QObject>

class QPushButton;

// The keys of a bar of buttons as a dialog has them: while one of the buttons
// has the focus, a button's access letter alone presses it, and the arrow
// keys move the focus from one button to the next, round the bar. Qt's
// buttons know only Alt with the letter, and their arrows leave the bar.
class ButtonBarKeys final : public QObject
{
public:
    ButtonBarKeys(QList<QPushButton *> buttons, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *buttonOfLetter(int key) const;

    QList<QPushButton *> buttons_;
};
