#pragma once

#include <QtGlobal>

// Accessibility counts a pane's characters in an int, a line break as one:
// no pane holds more. A character is at most two bytes.
constexpr qint64 mostPaneCharacters = 2147483647;
