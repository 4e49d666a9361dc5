#pragma once

#include "text/find/FindOptions.h"

#include <QString>

// The find bar as the find commands see it: what the user asks for, and
// where the bar tells how the search went.
class FindBarView
{
public:
    virtual ~FindBarView() = default;

    virtual QString query() const = 0;
    virtual FindOptions options() const = 0;
    // "3 z 17", "Brak wyników", or empty
    virtual void showCount(const QString &text) = 0;
    // "Od początku" after the search went past the end, or empty
    virtual void showNote(const QString &text) = 0;
    // What a screen reader is told of the search, which it hears nothing of
    // in the viewer while the focus is elsewhere: the match's line and its
    // place, or that none was found; empty says nothing. Told with the bar
    // closed too.
    virtual void tell(const QString &text) = 0;
};
