#pragma once

struct TextLook;

// The viewer as the font command sees it: a look to take and a repaint.
class ViewerLook
{
public:
    virtual ~ViewerLook() = default;

    // Draws the text in the font and colour given; the text, the selection
    // and the modified flag stay.
    virtual void setLook(const TextLook &look) = 0;
    virtual void repaint() = 0;
};
