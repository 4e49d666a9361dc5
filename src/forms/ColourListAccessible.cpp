/*
 * Answers a screen reader's questions about a colour list from the combo box's current text, read
 * afresh each time, so no copy can go stale. A factory registered with Qt creates the object for a
 * ColourList, and the interface cast then offers the name as selected text with the caret at its
 * end.
 */
#include "forms/ColourListAccessible.h"

#include "forms/ColourList.h"

namespace {

QAccessibleInterface *colourListAccessibleFor(const QString &className, QObject *object)
{
    // The class name is what makes the downcast valid; null leaves other objects to Qt's remaining
    // factories.
    if (className == QLatin1String("ColourList"))
        return new ColourListAccessible(static_cast<ColourList *>(object));
    return nullptr;
}

} // namespace

ColourListAccessible::ColourListAccessible(ColourList *list)
    : QAccessibleWidget(list, QAccessible::ComboBox)
{
}

void ColourListAccessible::install()
{
    static const bool installed = (QAccessible::installFactory(colourListAccessibleFor), true);
    Q_UNUSED(installed);
}

QString ColourListAccessible::shownName() const
{
    return static_cast<const ColourList *>(widget())->currentText();
}

void *ColourListAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The text interface is a second base with its own address, so the pointer must be converted
    // before it becomes a void pointer.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ColourListAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return shownName();
    return QAccessibleWidget::text(type);
}

int ColourListAccessible::characterCount() const
{
    return int(shownName().size());
}

QString ColourListAccessible::text(int startOffset, int endOffset) const
{
    // The end offset is exclusive: 1 and 3 of "Szary" give "za".
    return shownName().mid(startOffset, endOffset - startOffset);
}

int ColourListAccessible::cursorPosition() const
{
    return characterCount();
}

int ColourListAccessible::selectionCount() const
{
    return shownName().isEmpty() ? 0 : 1;
}

void ColourListAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    // Index 0 of "Szary" gives 0 to 5; another index or an empty name gives an empty range.
    const bool whole = selectionIndex == 0 && selectionCount() == 1;
    *startOffset = 0;
    *endOffset = whole ? characterCount() : 0;
}

// The name is not the user's to edit, nor has it places of its own: the
// list takes no caret, no selection and no scrolling.
void ColourListAccessible::setCursorPosition(int)
{
}

void ColourListAccessible::addSelection(int, int)
{
}

void ColourListAccessible::removeSelection(int)
{
}

void ColourListAccessible::setSelection(int, int, int)
{
}

QRect ColourListAccessible::characterRect(int) const
{
    return {};
}

int ColourListAccessible::offsetAtPoint(const QPoint &) const
{
    return -1;
}

void ColourListAccessible::scrollToSubstring(int, int)
{
}

QString ColourListAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    // The whole name is one run without attributes.
    return {};
}
