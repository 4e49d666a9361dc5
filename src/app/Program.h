#pragma once

#include "forms/DesktopServices.h"

#include <QString>
#include <QTranslator>

#include <memory>

class TForm1;
class TForm2;

// The program from start to end: the title, the main window created with
// its start-up handler, the help window created hidden, the main window
// shown, and the message loop until a terminate request.
class Program final
{
public:
    explicit Program(const QString &executablePath);
    ~Program();

    TForm1 &mainWindow() { return *mainWindow_; }

    // Shows the main window and runs the message loop; returns the exit code.
    int run();

private:
    // the words of Qt's own dialogs in the user's language; ours are Polish always
    QTranslator qtWords_;
    DesktopServices services_;
    std::unique_ptr<TForm1> mainWindow_;
    std::unique_ptr<TForm2> helpWindow_;
};
