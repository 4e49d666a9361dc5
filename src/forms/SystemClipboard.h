#pragma once

#include "viewer/Clipboard.h"

// The desktop's clipboard, shared with every other program.
class SystemClipboard final : public Clipboard
{
public:
    void offer(TextSnapshot text) override;
};
