#pragma once

class Clipboard;
class TextModel;

// Passes the source's selected text to a scratch model and leaves it on the
// clipboard for other programs. The scratch model takes the text from the
// source itself, so nothing another program puts on the clipboard in the
// meantime can reach it. Neither holds a copy of a long selection of the
// text as loaded: both share the source's bytes.
void passSelectionThroughClipboard(const TextModel &source, Clipboard &clipboard, TextModel &scratch);
