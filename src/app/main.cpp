/*
 * Starts Qt, switches stored settings off, shows the main window and returns the event loop's exit
 * code.
 */
#include "app/KeepNoSettings.h"
#include "forms/Unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    keepNoSettings();
    QApplication::setApplicationName(QStringLiteral("Zartex"));

    TForm1 Form1(QApplication::applicationFilePath());
    Form1.show();
    return application.exec();
}
