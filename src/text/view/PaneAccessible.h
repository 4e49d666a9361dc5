#pragma once

#include <QAccessibleWidget>

class PaneGeometry;
class TextControl;
class TextModel;

// What a screen reader reads of a text pane, from its model, its control
// and where it shows its text: the text in characters, where a line break counts as one, the
// caret and the selection, where each character shows, and edits. It
// answers as the accessible of a plain text edit does, but for the rows,
// which it gives as a GTK text view does, and never with more than 1 Mi
// characters: a question for more gets those from its start on.
class PaneAccessible : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface
{
public:
    PaneAccessible(QWidget *pane, TextModel &model, PaneGeometry &geometry, TextControl &control);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;

    int characterCount() const override;
    QString text(int startOffset, int endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset, int *endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset, int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset, int *endOffset) const override;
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

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    struct Bounds
    {
        int start;
        int end;
    };

    TextModel &model() const { return model_; }
    qsizetype positionOf(int offset) const;
    int offsetOf(qsizetype position) const;
    Bounds boundsAt(int offset, QAccessible::TextBoundaryType type) const;
    Bounds wordAt(int offset) const;
    Bounds sentenceAt(int offset) const;
    // the text of bounds, and its offsets, up to the most an answer holds
    QString textOf(Bounds bounds, int *startOffset, int *endOffset) const;
    // where an answer from start stops: at end, or after the most a screen
    // reader is told at once, so a longer question gets the text from its start on
    static int answeredEnd(int start, int end);

    TextModel &model_;
    PaneGeometry &geometry_;
    TextControl &control_;
};
