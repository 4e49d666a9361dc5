#pragma once

#include "viewer/ShownPane.h"

struct TextLook;

// The viewer as the font command sees it: the shown pane, with a look to take.
class ViewerLook : public ShownPane
{
public:
    // Draws the text in the font and colour given; the text, the selection
    // and the modified flag stay.
    virtual void setLook(const TextLook &look) = 0;
};
