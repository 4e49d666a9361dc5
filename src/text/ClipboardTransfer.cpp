#include "text/ClipboardTransfer.h"

#include "text/Clipboard.h"
#include "text/DesktopText.h"
#include "text/Pane.h"

void passSelectionThroughClipboard(const Pane &source, Clipboard &clipboard, Pane &scratch)
{
    const QByteArray excerpt = source.selectedText();
    clipboard.setText(toDesktopText(excerpt));
    scratch.empty();
    scratch.paste(excerpt);
}
