#pragma once

#include "text/view/Pane.h"

// A pane that is never shown: it holds its text in memory and knows no user,
// so its modified flag stays lowered.
class BufferPane final : public Pane
{
public:
    QByteArray wholeText() const override { return text_; }
    bool isEmpty() const override { return text_.isEmpty(); }
    QByteArray selectedText() const override;
    Selection selection() const override { return selection_; }
    bool modified() const override { return false; }
    void repaint() override {}

protected:
    void replaceWholeText(const QByteArray &text) override;
    void select(Selection selection) override { selection_ = selection; }
    void lowerModified() override {}

private:
    QByteArray text_;
    Selection selection_;
};
