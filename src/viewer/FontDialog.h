#pragma once

#include "viewer/TextLook.h"

#include <optional>

// Asks the user for a font and its colour: the look they confirmed, or
// nothing when they cancelled.
class FontDialog
{
public:
    virtual ~FontDialog() = default;
    virtual std::optional<TextLook> run() = 0;
};
