#include "app/Program.h"
#include "text/rules/FileName.h"

#include <QApplication>

#include <climits>
#include <unistd.h>

namespace {

// The program's own path as the system names it: Qt's is empty when the name
// of a folder on the way is not UTF-8, as a folder made on Windows has.
QString executablePath()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || length >= ssize_t(sizeof path))
        return QApplication::applicationFilePath();
    return filename::fromDisk(QByteArrayView(path, length));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Program program(executablePath());
    return program.run();
}
