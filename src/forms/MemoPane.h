#pragma once

#include "text/view/TextView.h"
#include "viewer/ViewerLook.h"

// The pane the user sees and edits: a view over a model of its own, that
// lays out only what is seen, so a text of any size shows at once, with the
// viewer's look.
class MemoPane : public TextView, public ViewerLook
{
    Q_OBJECT

public:
    explicit MemoPane(QWidget *parent = nullptr);

    void setLook(const TextLook &look) override;
    void repaint() override;
    void finishComposition() override { TextView::finishComposition(); }
};
