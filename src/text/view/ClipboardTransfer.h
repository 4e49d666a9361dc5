#pragma once

class Clipboard;
class Pane;

// Passes the source's selected text to a scratch pane and leaves it on the
// clipboard for other programs. The scratch pane takes the text from the
// source itself, so nothing another program puts on the clipboard in the
// meantime can reach it.
void passSelectionThroughClipboard(const Pane &source, Clipboard &clipboard, Pane &scratch);
