/*
 * Takes a snapshot of a folder as a sorted map, so that a test can compare the disk before and
 * after with a single ==. diskStateOf walks the tree through collect, which gives file contents to
 * fileEntry, the same function tests use to build an expected value. The two raw functions make
 * and remove files by the bytes of their names, without decoding them.
 */
#include "DiskState.h"

#include <QCryptographicHash>
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Longer files are kept as a digest, so that a failing comparison prints
// something a person can read.
constexpr qsizetype shownInFull = 512;

QByteArray readRaw(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "<unreadable>";
    QByteArray bytes;
    char chunk[65536];
    ssize_t got;
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0)
        bytes.append(chunk, got);
    ::close(fd);
    return bytes;
}

// Adds to state and calls itself for each folder, with a longer prefix: b.txt inside sub gets the
// key "sub/b.txt".
void collect(const std::string &folder, const std::string &prefix, DiskState &state)
{
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        throw std::runtime_error("cannot list " + folder);
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = folder + "/" + name;
        const std::string key = prefix + name;
        struct stat st;
        // lstat describes a link itself, so a link to a folder is recorded and not entered; a
        // circle of links cannot make the walk endless.
        if (::lstat(path.c_str(), &st) != 0) {
            state[key] = "<gone while listed>";
        } else if (S_ISLNK(st.st_mode)) {
            char target[4096];
            // readlink adds no closing zero, hence the explicit length; a failure gives -1, which
            // becomes an empty target.
            const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
            state[key] = "-> " + std::string(target, size_t(std::max<ssize_t>(length, 0)));
        } else if (S_ISDIR(st.st_mode)) {
            state[key] = "<folder>";
            collect(path, key + "/", state);
        } else {
            state[key] = fileEntry(readRaw(path));
        }
    }
    ::closedir(dir);
}

} // namespace

DiskState diskStateOf(const QString &folder)
{
    DiskState state;
    collect(QFile::encodeName(folder).toStdString(), "", state);
    return state;
}

std::string fileEntry(const QByteArray &bytes)
{
    // 512 bytes are kept as they are, 513 become a size and a digest.
    if (bytes.size() <= shownInFull)
        return bytes.toStdString();
    return "<" + std::to_string(bytes.size()) + " bytes, sha1 "
        + QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().toStdString() + ">";
}

void writeRawNamed(const QString &folder, const QByteArray &name, const QByteArray &bytes)
{
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    // O_EXCL makes an existing name an error, so no file is written over.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    const bool written = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    if (fd >= 0)
        ::close(fd);
    if (!written)
        throw std::runtime_error("cannot write a test file");
}

void removeRawNamed(const QString &folder, const QByteArray &name)
{
    ::unlink((QFile::encodeName(folder) + '/' + name).constData());
}
