/*
 * Watches the bar's buttons as an event filter and handles plain key presses before the button
 * does. A handled key returns true and stops there; other events go on to the button.
 */
#include "forms/ButtonBarKeys.h"

#include <QKeyEvent>
#include <QPushButton>

ButtonBarKeys::ButtonBarKeys(QList<QPushButton *> buttons, QObject *parent)
    : QObject(parent), buttons_(std::move(buttons))
{
    for (QPushButton *button : buttons_)
        button->installEventFilter(this);
}

bool ButtonBarKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Shift and the keypad flag do not count as held, but Ctrl, Alt or Meta leaves the key to Qt.
    const Qt::KeyboardModifiers held = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (held != Qt::NoModifier)
        return false;

    const qsizetype at = buttons_.indexOf(static_cast<QPushButton *>(watched));
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Adding the size keeps the index from going negative: with 3 buttons, left from 0 gives
        // 2.
        buttons_.at((at + buttons_.size() - 1) % buttons_.size())->setFocus(Qt::TabFocusReason);
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
        buttons_.at((at + 1) % buttons_.size())->setFocus(Qt::TabFocusReason);
        return true;
    default:
        if (QPushButton *button = buttonOfLetter(key->key())) {
            button->animateClick();
            return true;
        }
        return false;
    }
}

QPushButton *ButtonBarKeys::buttonOfLetter(int key) const
{
    for (QPushButton *button : buttons_) {
        // mnemonic() gives Alt with the letter; key() takes the letter alone.
        const QKeySequence letter = QKeySequence::mnemonic(button->text());
        if (!letter.isEmpty() && letter[0].key() == Qt::Key(key))
            return button;
    }
    return nullptr;
}
