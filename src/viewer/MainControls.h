#pragma once

class FolderCatalogue;
class Pane;
class TextField;

// The main window's controls that hold the program's state: the commands
// keep none of their own.
struct MainControls
{
    Pane &Memo1;
    Pane &Memo2;
    Pane &Memo3;
    FolderCatalogue &FileListBox1;
    TextField &Edit1;
};
