/*
 * Carries paths between the disk's bytes and QString without losing a byte. fromDisk works part by
 * part, toDisk finds the escaped bytes again through isEscape, and shown sends the parts that hold
 * one back to bytes before the code page reads them.
 */
#include "text/rules/FileName.h"

#include "text/rules/CodePage.h"

namespace {

constexpr char16_t escapeBase = 0xDC00;

bool isEscape(QStringView text, qsizetype at)
{
    const char16_t unit = text[at].unicode();
    // the low half of a surrogate pair is a character of a UTF-8 name
    return unit >= escapeBase + 0x80 && unit <= escapeBase + 0xFF && (at == 0 || !text[at - 1].isHighSurrogate());
}

void appendPart(QString &path, QByteArrayView part)
{
    if (part.isValidUtf8()) {
        path += QString::fromUtf8(part);
        return;
    }
    // Byte 0xE9 becomes U+DCE9, and toDisk gets it back as 0xDCE9 - 0xDC00.
    for (const char byte : part)
        path += uchar(byte) < 0x80 ? QChar(byte) : QChar(char16_t(escapeBase + uchar(byte)));
}

} // namespace

namespace filename {

QString fromDisk(QByteArrayView bytes)
{
    // so is every part of it, as "/" is a byte of its own in UTF-8
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    QString path;
    path.reserve(bytes.size());
    qsizetype from = 0;
    // The test lets from equal the size, so that a last, empty part ends the loop: in "a/" with a
    // foreign name for a, from goes 0, 2, 3.
    while (from <= bytes.size()) {
        qsizetype slash = bytes.indexOf('/', from);
        if (slash < 0)
            slash = bytes.size();
        appendPart(path, bytes.sliced(from, slash - from));
        if (slash < bytes.size())
            path += QLatin1Char('/');
        from = slash + 1;
    }
    return path;
}

QByteArray toDisk(QStringView path)
{
    if (!hasForeignPart(path))
        return path.toUtf8();
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype run = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!isEscape(path, i))
            continue;
        // The text between two escapes is converted in one piece, which keeps surrogate pairs
        // whole.
        bytes += path.sliced(run, i - run).toUtf8();
        bytes += char(path[i].unicode() - escapeBase);
        run = i + 1;
    }
    bytes += path.sliced(run).toUtf8();
    return bytes;
}

bool hasForeignPart(QStringView path)
{
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (isEscape(path, i))
            return true;
    }
    return false;
}

QString shown(QStringView path)
{
    if (!hasForeignPart(path))
        return path.toString();
    QString text;
    text.reserve(path.size());
    qsizetype from = 0;
    while (from <= path.size()) {
        qsizetype slash = path.indexOf(QLatin1Char('/'), from);
        if (slash < 0)
            slash = path.size();
        const QStringView part = path.sliced(from, slash - from);
        // All bytes over 0x7F of such a part are escapes, so the code page gets the part exactly
        // as on disk.
        text += hasForeignPart(part) ? codepage::toUnicode(toDisk(part)) : part.toString();
        if (slash < path.size())
            text += QLatin1Char('/');
        from = slash + 1;
    }
    return text;
}

} // namespace filename
