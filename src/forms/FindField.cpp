/*
 * Keeps the line edit from claiming a key that an enabled action of its window has as a shortcut.
 */
#include "forms/FindField.h"

#include <QAction>
#include <QKeyEvent>

FindField::FindField(QWidget *parent)
    : QLineEdit(parent)
{
}

// Left unaccepted, the key goes to the window's shortcut.
bool FindField::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        // A disabled action's key stays with the line edit.
        for (const QAction *action : window()->actions()) {
            if (action->isEnabled() && action->shortcuts().contains(pressed))
                return true;
        }
    }
    return QLineEdit::event(event);
}
