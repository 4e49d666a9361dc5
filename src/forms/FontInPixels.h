#pragma once

#include <QFont>

// The font a point size was chosen for, sized as the viewer takes it: the
// character height in pixels of that point size at 96 dots per inch, so
// 8 points are 11 pixels on every screen. It keeps the face, bold (any
// weight above normal), italic, underline and strike-out, and nothing else.
QFont fontInPixels(const QFont &chosen);
