#pragma once

// What the commands ask of the pane the user sees, beyond its model: what an
// input method is composing there enters the text before the text is saved
// or replaced, and the pane shows a change at once.
class ShownPane
{
public:
    virtual ~ShownPane() = default;

    virtual void finishComposition() = 0;
    virtual void repaint() = 0;
};
