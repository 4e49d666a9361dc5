#pragma once

#include "support/SelectedRange.h"
#include "viewer/ViewerLook.h"

#include <QPlainTextEdit>

// The yardstick the program's own pane is held against: a plain text edit
// as the program showed its text before it had a pane of its own. It shows
// the Windows-1250 bytes as their characters, lets in only characters the
// code page can hold (any other becomes '?', a zero character too), and
// reports positions in bytes.
class PlainTextPane : public QPlainTextEdit, public ViewerLook
{
    Q_OBJECT

public:
    explicit PlainTextPane(QWidget *parent = nullptr);

    // Replaces the whole text as a load does: nothing selected, the caret
    // before the first character, the modified flag lowered.
    void loadText(const QByteArray &text);

    QByteArray wholeText() const;
    QByteArray selectedText() const;
    SelectedRange selection() const;
    bool modified() const { return modified_; }
    void repaint() override;
    // Only the font command drives the yardstick, and it finishes no composition.
    void finishComposition() override {}

    // Sets the whole font, nothing of it taken from the window's, as the
    // program does it: the text stays unmodified.
    void setPaneFont(const QFont &font);
    void setLook(const TextLook &look) override;

protected:
    bool event(QEvent *event) override;

    void changeEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void select(SelectedRange selection);
    void hideSelectionWhileUnfocused();
    qsizetype bytePosition(int characterPosition) const;
    int characterPosition(qsizetype bytePosition) const;

    bool modified_ = false;
    bool programChangesText_ = false;
};
