#pragma once

#include "support/SelectedRange.h"
#include "text/model/TextModel.h"
#include "viewer/ShownPane.h"
#include "viewer/ViewerLook.h"

#include <QByteArray>

// The viewer's pane as a test's user works it, whichever pane the rig holds:
// its model, and what the commands ask of it as shown.
class UserPane
{
public:
    virtual ~UserPane() = default;

    virtual TextModel &model() const = 0;
    virtual ShownPane &shown() = 0;
    virtual ViewerLook &viewerLook() = 0;

    QByteArray wholeText() const { return model().wholeText(); }
    bool isEmpty() const { return model().isEmpty(); }
    SelectedRange selection() const { return selectedRange(model().selection()); }
    bool modified() const { return model().modified(); }

    // The user replaces the whole text, leaving the caret at its end.
    virtual void userEdits(const QByteArray &text) = 0;
    void userSelects(qsizetype start, qsizetype end) { model().select({start, end}); }
    void userSelectsAll() { userSelects(0, wholeText().size()); }

    int repaints = 0;
};
