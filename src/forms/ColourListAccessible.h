#pragma once

#include <QAccessibleWidget>

class ColourList;

// What a screen reader reads of the colour list: Qt gives a closed list of
// choices neither a text nor a selection, which is where a screen reader
// reads its value from, so it named the list and never the colour. This one
// answers with the chosen colour's name as the list's text, all of it
// selected, as a closed list shows its choice; a screen reader speaks a
// new text that stands selected.
class ColourListAccessible final : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ColourListAccessible(ColourList *list);

    // Makes every colour list answer through one of these; more calls change nothing.
    static void install();

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;

    int characterCount() const override;
    QString text(int startOffset, int endOffset) const override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    int selectionCount() const override;
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    QString shownName() const;
};
