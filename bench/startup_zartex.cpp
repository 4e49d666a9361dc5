// The program's start-up as main() does it, with the window told where the
// real program lies so it lists the sample bases beside it.
#include "FirstPaintReport.h"

#include "app/Program.h"
#include "forms/Unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Program program(QString::fromLocal8Bit(argv[argc - 1]));
    const FirstPaintReport report(&program.mainWindow());
    return program.run();
}
