#pragma once

#include "viewer/ExcerptCommands.h"
#include "viewer/FileCommands.h"
#include "viewer/FontCommand.h"
#include "viewer/Form1Services.h"
#include "viewer/MainControls.h"

#include <QObject>

#include <functional>

class ViewerLook;

// The main window's commands over its controls, and the file list's events
// bound to them: the window and the tests run the same wiring.
class MainCommands final : public QObject
{
public:
    // Runs the command an event asks for and decides what becomes of an
    // error that ends it: the window shows it, a test records it.
    using Runner = std::function<void(const std::function<void()> &command)>;

    MainCommands(MainControls controls, ViewerLook &memo1Look, Form1Services services, Runner runner);

    // Runs a command as an event does.
    void run(const std::function<void()> &command) const { runner_(command); }
    void run(void (FileCommands::*command)()) { run([&] { (files.*command)(); }); }
    void run(void (ExcerptCommands::*command)()) { run([&] { (excerpts.*command)(); }); }
    void run(void (FontCommand::*command)()) { run([&] { (font.*command)(); }); }

    FileCommands files;
    ExcerptCommands excerpts;
    FontCommand font;

private:
    const Runner runner_;
};
