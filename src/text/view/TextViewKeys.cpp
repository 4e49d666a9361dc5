// The pane's keys, as its control decides them.
#include "text/view/TextView.h"

#include <QKeyEvent>

void TextView::keyPressEvent(QKeyEvent *event)
{
    using Done = TextControl::Outcome::Done;
    const TextControl::Outcome outcome = decide([&] { return control_.key(*event, [this] { offerPendingSelection(); }); });
    // An ignored key event goes on to the parent widget, so a key the control has no use for can
    // still act there.
    if (outcome.done == Done::Nothing) {
        event->ignore();
        return;
    }
    event->accept();
    // Scrolling leaves the blink's phase alone.
    if (outcome.done == Done::Scrolled)
        return;
    if (outcome.done == Done::Moved)
        offerSelectionAtPause();
    restartBlink();
}
