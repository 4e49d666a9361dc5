/*
 * Keeps a test's files in a temporary folder, throwing when the folder cannot be made or a file
 * cannot be opened.
 */
#include "support/TempFolder.h"

#include <QFile>

#include <stdexcept>

TempFolder::TempFolder()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString TempFolder::write(const QString &name, const QByteArray &bytes) const
{
    const QString path = file(name);
    QFile out(path);
    // WriteOnly empties an existing file of that name, and a short write counts as a failure.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
    return path;
}

QByteArray TempFolder::read(const QString &name) const
{
    QFile in(file(name));
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read a test file");
    return in.readAll();
}
