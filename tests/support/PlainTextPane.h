#pragma once

#include "text/view/Pane.h"
#include "text/view/ViewerLook.h"

#include <QPlainTextEdit>

// The yardstick the program's own pane is held against: a plain text edit
// made a pane, as the program showed its text before it had one of its own.
// It shows the Windows-1250 bytes as their characters, lets in only
// characters the code page can hold (any other becomes '?', a zero
// character too), and reports positions in bytes.
class PlainTextPane : public QPlainTextEdit, public Pane, public ViewerLook
{
    Q_OBJECT

public:
    explicit PlainTextPane(QWidget *parent = nullptr);

    QByteArray wholeText() const override;
    bool isEmpty() const override { return document()->isEmpty(); }
    QByteArray selectedText() const override;
    Selection selection() const override;
    bool modified() const override { return modified_; }
    void repaint() override;

    // Sets the whole font, nothing of it taken from the window's, as the
    // program does it: the text stays unmodified.
    void setPaneFont(const QFont &font);
    void setLook(const TextLook &look) override;

protected:
    bool event(QEvent *event) override;
    void replaceWholeText(const QByteArray &text) override;
    void select(Selection selection) override;
    void lowerModified() override { modified_ = false; }

    void changeEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void hideSelectionWhileUnfocused();
    qsizetype bytePosition(int characterPosition) const;
    int characterPosition(qsizetype bytePosition) const;

    bool modified_ = false;
    bool programChangesText_ = false;
};
