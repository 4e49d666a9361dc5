#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// What no implementation can go below, done into buffers that are already
// warm: allocation and first touch of fresh memory are left out on purpose.
class Floors
{
public:
    explicit Floors(long long bytes);

    // one read() of the whole file
    void readOnce(const QString &path);
    // one memcpy of the bytes
    void copyOnce(const QByteArray &bytes);
    // the bytes through a 256-entry code page table
    void decodeOnce(const QByteArray &bytes);
    // one write() of the bytes over an existing file
    void writeOnce(const QString &path, const QByteArray &bytes);

private:
    std::vector<char> bytes_;
    std::vector<char16_t> characters_;
};

// Touches bytes of memory fresh from the system: what a new buffer costs
// before anything is written to it on purpose.
void touchFreshMemory(long long bytes);
