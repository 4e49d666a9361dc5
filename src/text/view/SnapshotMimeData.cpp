#include "text/view/SnapshotMimeData.h"

#include "text/rules/DesktopText.h"

#include <new>

namespace {

const QString plainText = QStringLiteral("text/plain");

} // namespace

SnapshotMimeData::SnapshotMimeData(TextSnapshot snapshot)
    : snapshot_(std::move(snapshot))
{
}

bool SnapshotMimeData::hasFormat(const QString &mimeType) const
{
    return mimeType == plainText;
}

QStringList SnapshotMimeData::formats() const
{
    return {plainText};
}

// Made anew at each ask and not kept, so the memory goes back once the asker
// has the text. A text too big for the memory left is no text: the ask comes
// from another program through the event loop, which no exception may cross.
QVariant SnapshotMimeData::retrieveData(const QString &mimeType, QMetaType type) const
{
    if (mimeType != plainText)
        return {};
    try {
        QString text(snapshot_.size(), Qt::Uninitialized);
        QChar *end = text.data();
        snapshot_.forEachChunk([&end](QByteArrayView chunk) { end = toDesktopText(chunk, end); });
        text.truncate(end - text.constData());
        if (type.id() == QMetaType::QString)
            return text;
        return text.toUtf8();
    } catch (const std::bad_alloc &) {
        return {};
    }
}
