#include "forms/ErrorBox.h"

#include "forms/DialogPlacement.h"
#include "text/rules/AppError.h"
#include "text/rules/CodePage.h"

#include <QApplication>
#include <QMessageBox>

namespace {

constexpr int fullStop = '.';

} // namespace

QString errorBoxText(const QString &message)
{
    if (message.isEmpty())
        return message;
    const int last = codepage::byteOf(message.back());
    // a character the code page lacks would be written as '?', which comes after "."
    return (last < 0 || last > fullStop) ? message + QLatin1Char('.') : message;
}

void showErrorBox(const QString &message, const QWidget *window)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), errorBoxText(message), QMessageBox::Ok);
    // a file name such as "<b>gruby.txt" is shown as it is written
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    keepAbove(box, window);
    box.exec();
}

void showErrorBoxFor(const std::exception &error, const QWidget *window)
{
    if (const auto *appError = dynamic_cast<const AppError *>(&error))
        showErrorBox(appError->message(), window);
    else
        showErrorBox(QString::fromLocal8Bit(error.what()), window);
}
