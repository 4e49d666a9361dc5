/*
 * Reads the selection once, before the scratch pane is emptied, so clipboard and scratch pane get
 * the same text.
 */
#include "text/view/ClipboardTransfer.h"

#include "text/view/Clipboard.h"
#include "text/rules/DesktopText.h"
#include "text/view/Pane.h"

void passSelectionThroughClipboard(const Pane &source, Clipboard &clipboard, Pane &scratch)
{
    const QByteArray excerpt = source.selectedText();
    clipboard.setText(toDesktopText(excerpt));
    scratch.empty();
    scratch.paste(excerpt);
}
