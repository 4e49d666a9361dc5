/*
 * Does the least work that reading, copying, decoding and writing a text can take, so that other
 * figures can be set beside it. Both buffers are filled at construction and used again by later
 * calls, so copyOnce() and decodeOnce() must get no more bytes than the constructor was given.
 */
#include "Floors.h"

#include "text/rules/CodePage.h"

#include <QFile>

#include <array>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

namespace {

const std::array<char16_t, 256> &decodeTable()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            t[b] = codepage::toUnicode(QByteArrayView(&byte, 1)).front().unicode();
        }
        return t;
    }();
    return table;
}

} // namespace

// The fill with 1 writes to every page of both buffers, so the page faults happen here and not in
// a timed call.
Floors::Floors(long long bytes)
    : bytes_(size_t(bytes), 1), characters_(size_t(bytes), 1)
{
}

void Floors::readOnce(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::read(fd, bytes_.data(), bytes_.size()) < 0)
        throw std::runtime_error("cannot read " + path.toStdString());
    ::close(fd);
}

void Floors::copyOnce(const QByteArray &bytes)
{
    std::memcpy(bytes_.data(), bytes.constData(), size_t(bytes.size()));
    // The empty asm claims to read the buffer through its address, so the compiler cannot drop the
    // copy as unused.
    asm volatile("" ::"r"(bytes_.data()) : "memory");
}

void Floors::decodeOnce(const QByteArray &bytes)
{
    const auto &table = decodeTable();
    char16_t *out = characters_.data();
    // Without uchar a byte such as 0xB3 would index at -77 where char is signed.
    for (const char b : bytes)
        *out++ = table[uchar(b)];
    asm volatile("" ::"r"(characters_.data()) : "memory");
}

void Floors::writeOnce(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
    ::close(fd);
}

void touchFreshMemory(long long bytes)
{
    void *memory = ::mmap(nullptr, size_t(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::runtime_error("out of memory");
    std::memset(memory, 1, size_t(bytes));
    asm volatile("" ::"r"(memory) : "memory");
    ::munmap(memory, size_t(bytes));
}
