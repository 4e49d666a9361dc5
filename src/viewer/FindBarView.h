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
    // What a screen reader says of the search while the field has the focus:
    // the match's line and its place, or that none was found; empty says nothing.
    virtual void tell(const QString &text) = 0;
};
