#pragma once

#include <QString>

// A one-line text the user never sees: the main window keeps the name of
// the file picked last in one.
class TextField
{
public:
    virtual ~TextField() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
};
