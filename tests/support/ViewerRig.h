#pragma once

#include "folder/FolderCatalogue.h"
#include "support/CommandFakes.h"
#include "support/WidgetFakes.h"
#include "text/model/TextModel.h"
#include "text/model/PaneFile.h"
#include "viewer/MainCommands.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <memory>

// The list changes the process's current folder; a test puts it back.
class CurrentFolderGuard
{
public:
    CurrentFolderGuard() : former_(QDir::currentPath()) {}
    ~CurrentFolderGuard() { QDir::setCurrent(former_); }
    CurrentFolderGuard(const CurrentFolderGuard &) = delete;
    CurrentFolderGuard &operator=(const CurrentFolderGuard &) = delete;

private:
    QString former_;
};

// Which pane the viewer is: a fake holding its text in one piece, or the
// program's own, whose text lies in pieces.
enum class PaneKind
{
    Fake,
    Memo,
};

// The main window's state and commands without the window: the panes, the
// list and the hidden field wired by the window's own MainCommands, with
// fakes for the dialogs, the message box, the clipboard and the program's end.
class ViewerRig
{
    std::unique_ptr<UserPane> viewer_;

public:
    explicit ViewerRig(PaneKind kind = PaneKind::Fake);

    // Starts as the program does when its executable lies in folder.
    QString start(const QString &folder);

    // Runs a command as the form does: an error ends it and is recorded.
    // Returns "kind: message" of that error, or empty.
    QString run(void (FileCommands::*command)());
    QString run(void (ExcerptCommands::*command)());

    // The user clicks the listed entry of that name.
    void pick(const QString &name);

    CurrentFolderGuard currentFolder;
    UserPane &Memo1;
    PaneFile Memo1File{Memo1.model()};
    TextModel Memo2;
    TextModel Memo3;
    FolderCatalogue FileListBox1;
    FakeTextField Edit1;
    FakeFileDialog SaveDialog1;
    FakeFileDialog OpenDialog1;
    ScriptedFontDialog FontDialog1;
    RecordingMessageBox messages;
    FakeClipboard clipboard;
    FakeTerminateRequest application;
    // What the error box showed, oldest first.
    QStringList errors;

private:
    // "kind: message" of the error that ended the command run last, or empty.
    QString lastFailure_;
    MainCommands commands_;
};
