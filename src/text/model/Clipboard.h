#pragma once

#include <QString>

// The system clipboard, as far as the program puts text on it.
class Clipboard
{
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString &text) = 0;
};
