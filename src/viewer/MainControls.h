#pragma once

class FolderCatalogue;
class Pane;
class PaneFile;
class TextField;

// The main window's controls that hold the program's state, and what is
// known of the viewer's file on disk: the commands keep nothing of their own.
struct MainControls
{
    Pane &Memo1;
    PaneFile &Memo1File;
    Pane &Memo2;
    Pane &Memo3;
    FolderCatalogue &FileListBox1;
    TextField &Edit1;
};
