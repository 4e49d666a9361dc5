#include "text/ClipboardTransfer.h"

#include "text/Clipboard.h"
#include "text/CodePage.h"
#include "text/Pane.h"

void passSelectionThroughClipboard(const Pane &source, Clipboard &clipboard, Pane &scratch)
{
    const QByteArray excerpt = source.selectedText();
    // other programs on Linux expect LF line breaks
    clipboard.setText(codepage::toUnicode(excerpt).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    scratch.empty();
    scratch.paste(excerpt);
}
