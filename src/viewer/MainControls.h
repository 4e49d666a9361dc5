#pragma once

class FolderCatalogue;
class PaneFile;
class ShownPane;
class TextField;
class TextModel;

// The main window's controls that hold the program's state, and what is
// known of the viewer's file on disk: the commands keep nothing of their own.
// The viewer's text is Memo1, shown by Memo1View; Memo2 and Memo3 are texts
// that no one sees, empty again once the command that used them has ended.
struct MainControls
{
    TextModel &Memo1;
    ShownPane &Memo1View;
    PaneFile &Memo1File;
    TextModel &Memo2;
    TextModel &Memo3;
    FolderCatalogue &FileListBox1;
    TextField &Edit1;
};
