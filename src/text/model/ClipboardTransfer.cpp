/*
 * Copies the selection once, gives the clipboard its desktop form and pastes the excerpt itself
 * into the scratch model, emptied first.
 */
#include "text/model/ClipboardTransfer.h"

#include "text/model/Clipboard.h"
#include "text/rules/DesktopText.h"
#include "text/model/ProgramEdits.h"
#include "text/model/TextModel.h"

void passSelectionThroughClipboard(const TextModel &source, Clipboard &clipboard, TextModel &scratch)
{
    const QByteArray excerpt = source.selectedText();
    clipboard.setText(toDesktopText(excerpt));
    scratch.load({});
    pasteText(scratch, excerpt);
}
