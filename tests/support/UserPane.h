#pragma once

#include "text/view/Pane.h"
#include "text/view/ViewerLook.h"

#include <QByteArray>

// The viewer's pane as a test's user works it, whichever pane the rig holds:
// the names it shares with Pane are the same functions there.
class UserPane
{
public:
    virtual ~UserPane() = default;

    virtual Pane &pane() = 0;
    virtual ViewerLook &viewerLook() = 0;

    virtual QByteArray wholeText() const = 0;
    virtual bool isEmpty() const = 0;
    virtual Selection selection() const = 0;
    virtual bool modified() const = 0;

    // The user replaces the whole text, leaving the caret at its end.
    virtual void userEdits(const QByteArray &text) = 0;
    virtual void userSelects(qsizetype start, qsizetype end) = 0;
    void userSelectsAll() { userSelects(0, wholeText().size()); }

    int repaints = 0;
};
