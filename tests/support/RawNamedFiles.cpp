/*
 * Reads, writes and lists files through POSIX calls, so a name goes to the system byte for byte.
 * Both constructors end in one folder prefix that the other methods put before each name. The
 * names written are remembered, and the destructor unlinks them.
 */
#include "support/RawNamedFiles.h"

#include <QFile>

#include <algorithm>
#include <stdexcept>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

// Turns the folder into the bytes Qt itself would use for it, then leaves the rest to the other
// constructor.
RawNamedFiles::RawNamedFiles(const QString &folder)
    : RawNamedFiles(QFile::encodeName(folder))
{
}

RawNamedFiles::RawNamedFiles(const QByteArray &folder)
    : folder_(folder + '/')
{
}

RawNamedFiles::~RawNamedFiles()
{
    for (const QByteArray &name : std::as_const(written_))
        ::unlink((folder_ + name).constData());
}

void RawNamedFiles::write(const QByteArray &name, const QByteArray &bytes)
{
    const int fd = ::open((folder_ + name).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // A short write counts as a failure too, as a test must not go on with half a file.
    const bool written = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    if (fd >= 0)
        ::close(fd);
    if (!written)
        throw std::runtime_error("cannot write a test file");
    // A name written twice is kept once, so it is unlinked once.
    if (!written_.contains(name))
        written_.append(name);
}

QByteArray RawNamedFiles::read(const QByteArray &name) const
{
    QByteArray bytes;
    const int fd = ::open((folder_ + name).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot read a test file");
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, got);
    ::close(fd);
    return bytes;
}

QByteArrayList RawNamedFiles::names() const
{
    QByteArrayList names;
    DIR *dir = ::opendir(folder_.constData());
    if (!dir)
        throw std::runtime_error("cannot list a test folder");
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        // readdir also reports the folder itself and its parent.
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}
