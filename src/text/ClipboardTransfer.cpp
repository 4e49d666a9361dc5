/*
 * Gives the clipboard the selection as desktop text, but fills scratch from the selected bytes
 * themselves, so nothing is read back from the clipboard.
 */
#include "text/ClipboardTransfer.h"

#include "text/Clipboard.h"
#include "text/DesktopText.h"
#include "text/model/ProgramEdits.h"
#include "text/model/TextModel.h"

void passSelectionThroughClipboard(const TextModel &source, Clipboard &clipboard, TextModel &scratch)
{
    const QByteArray excerpt = source.selectedText();
    clipboard.setText(toDesktopText(excerpt));
    scratch.load({});
    pasteText(scratch, excerpt);
}
