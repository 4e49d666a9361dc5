#pragma once

#include "support/UserPane.h"
#include "text/view/MemoPane.h"

// The program's own pane, edited through its model as typing does, so its
// text lies in several pieces and is written piece by piece.
class EditedMemoPane final : public MemoPane, public UserPane
{
public:
    Pane &pane() override { return *this; }
    ViewerLook &viewerLook() override { return *this; }

    QByteArray wholeText() const override { return MemoPane::wholeText(); }
    bool isEmpty() const override { return MemoPane::isEmpty(); }
    Selection selection() const override { return MemoPane::selection(); }
    bool modified() const override { return MemoPane::modified(); }
    void repaint() override;

    void userEdits(const QByteArray &text) override;
    void userSelects(qsizetype start, qsizetype end) override { model().select({start, end}); }
};
