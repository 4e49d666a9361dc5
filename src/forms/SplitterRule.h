#pragma once

// The width of the bar between the left panel and the viewer.
constexpr int splitterWidth = 4;

// The left panel's width that a splitter drag proposes: the width at the
// press plus the pointer's movement, no wider than leaves the viewer 30
// pixels and the splitter its 4, and no narrower than 30, where the panel
// snaps shut to 0.
int proposedPanelWidth(int startWidth, int pointerMovement, int clientWidth);
