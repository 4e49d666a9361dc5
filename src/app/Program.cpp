#include "app/Program.h"

#include "forms/Unit1.h"

#include <QApplication>

Program::Program(const QString &executablePath)
{
    QApplication::setApplicationName(QStringLiteral("Zartex"));
    Form1 = std::make_unique<TForm1>(executablePath, services_.forMainWindow());
}

Program::~Program() = default;

int Program::run()
{
    Form1->show();
    return QApplication::exec();
}
