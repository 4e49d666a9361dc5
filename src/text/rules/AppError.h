#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// An error that ends the running command. The error box shows message();
// kind() names the sort of failure for tests and diagnostics.
class AppError : public std::exception
{
public:
    const QString &message() const { return message_; }
    virtual const char *kind() const = 0;
    const char *what() const noexcept override { return utf8_.constData(); }

protected:
    explicit AppError(QString message);

private:
    QString message_;
    QByteArray utf8_;
};
