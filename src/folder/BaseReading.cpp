#include "folder/BaseReading.h"

#include "text/disk/Descriptor.h"
#include "text/rules/FileErrors.h"
#include "text/rules/PaneCapacity.h"
#include "text/rules/TextRules.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>

// POSIX rather than QFile, as the viewer reads: a FIFO must be refused before a read blocks
void readBaseText(const std::filesystem::path &path, QByteArray &text)
{
    SystemCalls &calls = SystemCalls::current();
    Descriptor fd(calls.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0));
    struct stat st;
    if (!fd.isOpen() || calls.fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw EFOpenError(QFile::decodeName(path.c_str()));
    // a pane holds at most that many characters, each CR LF one of them
    const qint64 limit = 2 * mostPaneCharacters;
    qint64 filled = 0;
    text.resize(qsizetype(std::clamp<qint64>(st.st_size, 0, limit) + 1));
    for (;;) {
        if (filled == text.size()) {
            if (filled > limit)
                throw EInvalidOperation();
            text.resize(qsizetype(std::min<qint64>(limit + 1, filled * 2)));
        }
        const ssize_t got = calls.read(fd.get(), text.data() + filled, size_t(text.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw EFOpenError(QFile::decodeName(path.c_str()));
        if (got == 0)
            break;
        filled += got;
    }
    text.resize(qsizetype(filled));
    const qsizetype zero = text.indexOf('\0');
    if (zero >= 0)
        text.resize(zero);
    if (!hasPaneLineBreaks(text))
        text = toPaneText(QByteArrayView(text)).text;
}
