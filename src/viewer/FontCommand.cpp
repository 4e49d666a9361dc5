/*
 * Carries a confirmed look from the dialog to the viewer, then repaints it.
 */
#include "viewer/FontCommand.h"

#include "viewer/FontDialog.h"
#include "viewer/ViewerLook.h"

FontCommand::FontCommand(FontDialog &fontDialog, ViewerLook &viewer)
    : FontDialog1(fontDialog), Memo1(viewer)
{
}

void FontCommand::Fonty1Click()
{
    const std::optional<TextLook> chosen = FontDialog1.run();
    // a cancelled dialog leaves the old look
    if (!chosen)
        return;
    Memo1.setLook(*chosen);
    Memo1.repaint();
}
