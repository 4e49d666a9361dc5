#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

// Files in a folder whose names may be any bytes, such as names made on
// Windows. Those written here are removed again at the end, as Qt cannot
// name them to remove them with their folder.
class RawNamedFiles
{
public:
    explicit RawNamedFiles(const QString &folder);
    // A folder whose own name may be any bytes.
    explicit RawNamedFiles(const QByteArray &folder);
    ~RawNamedFiles();
    RawNamedFiles(const RawNamedFiles &) = delete;
    RawNamedFiles &operator=(const RawNamedFiles &) = delete;

    void write(const QByteArray &name, const QByteArray &bytes);
    QByteArray read(const QByteArray &name) const;
    // Every name in the folder as the system stores it, sorted by its bytes.
    QByteArrayList names() const;

private:
    QByteArray folder_;
    QByteArrayList written_;
};
