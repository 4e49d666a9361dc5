#pragma once

class FontDialog;
class ViewerLook;

// Sets the viewer's font to the one the user picks in the font dialog.
class FontCommand
{
public:
    FontCommand(FontDialog &fontDialog, ViewerLook &viewer);

    void Fonty1Click();

private:
    FontDialog &FontDialog1;
    ViewerLook &Memo1;
};
