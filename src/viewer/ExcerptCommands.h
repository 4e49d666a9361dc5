#pragma once

#include "viewer/MainControls.h"

class Clipboard;
class FileDialog;
class MessageBox;

// Store the text selected in the viewer: in a new file, or as the new last
// line of an existing one.
class ExcerptCommands
{
public:
    ExcerptCommands(MainControls controls, FileDialog &saveDialog, FileDialog &openDialog,
                    MessageBox &messages, Clipboard &clipboard);

    void Zapisz1Click();
    void Dodaj1Click();

private:
    MainControls c_;
    FileDialog &SaveDialog1;
    FileDialog &OpenDialog1;
    MessageBox &messages_;
    Clipboard &clipboard_;
};
