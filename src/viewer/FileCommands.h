#pragma once

#include "viewer/MainControls.h"

#include <QString>

class TerminateRequest;

// Start-up, showing the picked file, saving the viewer's changes and the
// close command.
class FileCommands
{
public:
    FileCommands(MainControls controls, TerminateRequest &application);

    // Makes the executable's folder the working folder and lists it.
    void FormCreate(const QString &executablePath);
    void FileListBox1Click();
    void FileListBox1Change();
    void ZapisZmian1Click();
    void Button1Click();

private:
    // The file the viewer is written to: the selected one, or else the one
    // picked last.
    QString viewerFile() const;
    void writeBack(const QString &file);

    MainControls c_;
    TerminateRequest &application_;
};
