/*
 * Builds the command groups over shared controls and sends the file list's signals through run, so
 * the runner also gets the errors of these commands.
 */
#include "viewer/MainCommands.h"

#include "folder/FolderCatalogue.h"

MainCommands::MainCommands(MainControls controls, ViewerLook &memo1Look, Form1Services services, Runner runner)
    : files(controls, services.application),
      excerpts(controls, services.SaveDialog1, services.OpenDialog1, services.messages, services.clipboard),
      font(services.FontDialog1, memo1Look),
      runner_(std::move(runner))
{
    // With this as context the connection ends when this object does.
    connect(&controls.FileListBox1, &FolderCatalogue::click, this, [this] { run(&FileCommands::FileListBox1Click); });
    connect(&controls.FileListBox1, &FolderCatalogue::change, this, [this] { run(&FileCommands::FileListBox1Change); });
}
