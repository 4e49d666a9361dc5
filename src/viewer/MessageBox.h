#pragma once

#include <QString>

// Tells the user something and waits until they have read it.
class MessageBox
{
public:
    virtual ~MessageBox() = default;
    virtual void show(const QString &text) = 0;
};
