/*
 * Moves text between the picked file and the viewer pane, and ends the program. A click notes the
 * path in Edit1, a change of selection loads the file, and both the save and the close command
 * write through writeBack() to the file viewerFile() names.
 */
#include "viewer/FileCommands.h"

#include "folder/FolderCatalogue.h"
#include "text/model/PaneFile.h"
#include "text/model/TextModel.h"
#include "viewer/ShownPane.h"
#include "viewer/TerminateRequest.h"
#include "viewer/TextField.h"

FileCommands::FileCommands(MainControls controls, TerminateRequest &application)
    : c_(controls), application_(application)
{
}

void FileCommands::FormCreate(const QString &executablePath)
{
    // The slash is kept: "/opt/app/run" gives "/opt/app/". Without a slash, lastIndexOf() is -1
    // and the folder is empty.
    const QString folder = executablePath.left(executablePath.lastIndexOf(QLatin1Char('/')) + 1);
    c_.FileListBox1.applyFolderPath(folder);
}

void FileCommands::FileListBox1Click()
{
    c_.Edit1.setText(c_.FileListBox1.selectedPath());
}

void FileCommands::FileListBox1Change()
{
    if (c_.FileListBox1.selectedPath().isEmpty())
        return;
    c_.Memo1View.finishComposition();
    c_.Memo1.load({});
    c_.Memo1File.load(c_.FileListBox1.selectedPath());
}

void FileCommands::ZapisZmian1Click()
{
    // Comes before the modified check, so the check sees the text as the composition leaves it.
    c_.Memo1View.finishComposition();
    if (!c_.Memo1.modified() || c_.Memo1File.belongsToNoFile())
        return;
    writeBack(viewerFile());
}

void FileCommands::Button1Click()
{
    c_.Memo1View.finishComposition();
    // Unlike the save command, closing does not ask whether the text was modified.
    if (c_.Memo1.isEmpty() || c_.Memo1File.belongsToNoFile()) {
        application_.terminate();
        return;
    }
    writeBack(viewerFile());
    application_.terminate();
}

// A viewer that holds nothing new since its file was last read or written
// must not undo what another program wrote there meanwhile.
void FileCommands::writeBack(const QString &file)
{
    if (!c_.Memo1File.wouldUndoAnotherProgram(file))
        c_.Memo1File.save(file);
}

QString FileCommands::viewerFile() const
{
    const QString selected = c_.FileListBox1.selectedPath();
    return selected.isEmpty() ? c_.Edit1.text() : selected;
}
