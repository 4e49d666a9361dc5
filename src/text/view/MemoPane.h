#pragma once

#include "text/view/Pane.h"
#include "text/view/ViewerLook.h"
#include "text/model/TextModel.h"
#include "text/view/TextView.h"

// The pane the user sees and edits: the text's own bytes in a model of the
// pane's, shown by a view that lays out only what is seen, so a text of any
// size shows at once.
class MemoPane : public TextView, public Pane, public ViewerLook
{
    Q_OBJECT

public:
    explicit MemoPane(QWidget *parent = nullptr);

    QByteArray wholeText() const override { return model().wholeText(); }
    void writeText(const Chunks &chunks) const override { model().write(chunks); }
    bool isEmpty() const override { return model().isEmpty(); }
    QByteArray selectedText() const override { return model().selectedText(); }
    Selection selection() const override;
    bool modified() const override { return model().modified(); }
    void repaint() override;

    void setLook(const TextLook &look) override;
    void finishComposition() override { TextView::finishComposition(); }

protected:
    void replaceWholeText(const QByteArray &text) override;
    void select(Selection selection) override;
    void lowerModified() override { model().setModified(false); }
};
