#pragma once

#include "forms/DesktopServices.h"

#include <QString>

#include <memory>

class TForm1;

// The program from start to end: the title, the main window created with
// its start-up handler, the main window shown, and the message loop until a
// terminate request.
class Program final
{
public:
    explicit Program(const QString &executablePath);
    ~Program();

    TForm1 &mainWindow() { return *Form1; }

    // Shows the main window and runs the message loop; returns the exit code.
    int run();

private:
    DesktopServices services_;
    std::unique_ptr<TForm1> Form1;
};
