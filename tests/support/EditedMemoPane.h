#pragma once

#include "forms/MemoPane.h"
#include "support/UserPane.h"

// The program's own pane, edited through its model as typing does, so its
// text lies in several pieces and is written piece by piece.
class EditedMemoPane final : public MemoPane, public UserPane
{
public:
    TextModel &model() const override { return MemoPane::model(); }
    ShownPane &shown() override { return *this; }
    ViewerLook &viewerLook() override { return *this; }
    void repaint() override;

    void userEdits(const QByteArray &text) override;
};
