#include "support/TestApplication.h"

#include <QApplication>

void needApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "zartex_tests";
    static char *argv[] = {name, nullptr};
    // never deleted, as destroying it after main ends would outlive Qt's own statics
    new QApplication(argc, argv);
}
