// The floor of any Qt program's start-up: an empty window of the main
// window's size, shown.
#include "FirstPaintReport.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(688, 453);
    const FirstPaintReport report(&window);
    window.show();
    return application.exec();
}
