#include "app/Program.h"

#include "forms/DesktopCentring.h"
#include "forms/Unit1.h"

#include <QApplication>
#include <QPushButton>

Program::Program(const QString &executablePath)
{
    QApplication::setApplicationName(QStringLiteral("Zartex"));
    Form1 = std::make_unique<TForm1>(executablePath, services_.forMainWindow());
}

Program::~Program() = default;

int Program::run()
{
    centreOnDesktop(Form1.get());
    Form1->show();
    Form1->activateWindow();
    Form1->Button1->setFocus();
    return QApplication::exec();
}
