#include "folder/InOutError.h"

#include <cerrno>

namespace {

QString messageFor(int code)
{
    switch (code) {
    case 2: return QStringLiteral("File not found");
    case 3: return QStringLiteral("Invalid filename");
    case 4: return QStringLiteral("Too many open files");
    case 5: return QStringLiteral("File access denied");
    case 100: return QStringLiteral("Read beyond end of file");
    case 101: return QStringLiteral("Disk full");
    case 106: return QStringLiteral("Invalid numeric input");
    default: return QStringLiteral("I/O error %1").arg(code);
    }
}

} // namespace

EInOutError::EInOutError(int code)
    : AppError(messageFor(code)), code_(code)
{
}

int EInOutError::codeOf(int error)
{
    switch (error) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM: return 5;
    case ENOSPC: return 101;
    // above every code the list names, so none is taken for one and the
    // system's own number still shows
    default: return unlistedBase + error;
    }
}
