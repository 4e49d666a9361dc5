/*
 * Sets up the state that belongs to the whole process, then builds both windows hidden. run()
 * places and shows the main window and returns only when the event loop ends.
 */
#include "app/Program.h"

#include "app/ApplicationIcon.h"
#include "app/KeepNoSettings.h"
#include "forms/DesktopCentring.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>

Program::Program(const QString &executablePath)
{
    keepNoSettings();
    QApplication::setApplicationName(QStringLiteral("Zartex"));
    QApplication::setWindowIcon(applicationIcon());
    // the desktop's menu entry, whose icon a Wayland dock shows for the windows
    QGuiApplication::setDesktopFileName(QStringLiteral("zartex"));
    if (qtWords_.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtWords_);
    mainWindow_ = std::make_unique<TForm1>(executablePath, services_.forMainWindow());
    // The window's constructor needs the services, so they can learn their owner only once it
    // exists.
    services_.belongTo(mainWindow_.get());
    helpWindow_ = std::make_unique<TForm2>();
    Form2 = helpWindow_.get();
}

// Members go in reverse order, so both windows are destroyed before the services.
Program::~Program() = default;

int Program::run()
{
    centreOnDesktop(mainWindow_.get());
    mainWindow_->show();
    mainWindow_->activateWindow();
    mainWindow_->focusStartControl();
    return QApplication::exec();
}
