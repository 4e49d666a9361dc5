/*
 * Turns the model's change notices into accessibility events for the view. A text change comes in
 * two calls: textChanging reads the bytes about to go while the model still has them, and
 * textChanged, with the new text in place, works out the counts and sends one insert, remove or
 * update event. The character count and selection last seen are brought up to date even while
 * accessibility is inactive, so that the first event after it starts is measured from the right
 * state.
 */
#include "text/view/PaneEvents.h"

#include "text/rules/DesktopText.h"
#include "text/model/TextModel.h"
#include "text/view/TextView.h"

#include <QAccessible>

namespace {

// The text of [from, to) as the accessible reads it, a line break as '\n'.
QString textBetween(const TextModel &model, qsizetype from, qsizetype to)
{
    return toDesktopText(model.bytes(from, to));
}

} // namespace

PaneEvents::PaneEvents(TextView &view)
    : view_(view)
    , characters_(view.model().characterCount())
    , selection_(view.model().selection())
{
}

void PaneEvents::textChanging(const TextChange &change)
{
    coming_ = change;
    removedText_.clear();
    if (!QAccessible::isActive())
        return;
    const TextModel &model = view_.model();
    // The change counts in the model's positions but the limit is in characters, so both ends are
    // converted first; past the limit no text is copied.
    if (model.characterOf(change.position + change.removed) - model.characterOf(change.position) <= mostTold)
        removedText_ = textBetween(model, change.position, change.position + change.removed);
}

void PaneEvents::textChanged(const TextChange &change)
{
    const TextModel &model = view_.model();
    const qsizetype former = characters_;
    characters_ = model.characterCount();
    if (!QAccessible::isActive())
        return;
    const int offset = int(model.characterOf(change.position));
    const qsizetype inserted = model.characterOf(change.position + change.inserted) - offset;
    // The removed text is gone by now, so its length comes from the counts: 10 characters before,
    // 12 now and 5 inserted make 3 removed.
    const qsizetype removed = former - characters_ + inserted;
    if (inserted > mostTold || removed > mostTold)
        return;
    const QString insertedText = textBetween(model, change.position, change.position + change.inserted);
    // read before the change; a change never heard of before is told in blanks
    const QString removedText = change == coming_ && removedText_.size() == removed ? removedText_
                                                                                   : QString(removed, QLatin1Char(' '));
    removedText_.clear();
    if (removed == 0) {
        QAccessibleTextInsertEvent event(&view_, offset, insertedText);
        QAccessible::updateAccessibility(&event);
    } else if (inserted == 0) {
        QAccessibleTextRemoveEvent event(&view_, offset, removedText);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(&view_, offset, removedText, insertedText);
        QAccessible::updateAccessibility(&event);
    }
}

void PaneEvents::selectionChanged()
{
    const TextModel &model = view_.model();
    const TextSelection former = selection_;
    selection_ = model.selection();
    if (!QAccessible::isActive())
        return;
    if (selection_.caret != former.caret) {
        QAccessibleTextCursorEvent event(&view_, int(model.characterOf(selection_.caret)));
        QAccessible::updateAccessibility(&event);
    }
    // Also sent when the selection has just become empty, so the reader hears that it went.
    if (!selection_.isEmpty() || !former.isEmpty()) {
        QAccessibleTextSelectionEvent event(&view_, int(model.characterOf(selection_.anchor)), int(model.characterOf(selection_.caret)));
        QAccessible::updateAccessibility(&event);
    }
}
