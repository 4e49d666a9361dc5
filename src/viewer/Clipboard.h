#pragma once

#include "text/model/TextSnapshot.h"

// The system clipboard, as far as the program puts text on it.
class Clipboard
{
public:
    virtual ~Clipboard() = default;
    // The text stays a snapshot, as a copy in a pane leaves it: made into
    // other programs' text only when one of them asks.
    virtual void offer(TextSnapshot text) = 0;
};
