#include "viewer/ClipboardTransfer.h"

#include "text/model/TextModel.h"
#include "viewer/Clipboard.h"

// A load gives the scratch model what emptying it and pasting the selection
// gives; a selection is a pane's text already, so the load shares it.
void passSelectionThroughClipboard(const TextModel &source, Clipboard &clipboard, TextModel &scratch)
{
    const TextSnapshot excerpt = source.selectedSnapshot();
    clipboard.offer(excerpt);
    scratch.load(excerpt.bytes());
}
