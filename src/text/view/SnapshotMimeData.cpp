#include "text/view/SnapshotMimeData.h"

#include "text/DesktopText.h"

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

// Made anew at each ask and not kept: the text lives as long as the asker needs it.
QVariant SnapshotMimeData::retrieveData(const QString &mimeType, QMetaType type) const
{
    if (mimeType != plainText)
        return {};
    QString text(snapshot_.size(), Qt::Uninitialized);
    QChar *end = text.data();
    snapshot_.forEachChunk([&end](QByteArrayView chunk) { end = toDesktopText(chunk, end); });
    text.truncate(end - text.constData());
    if (type.id() == QMetaType::QString)
        return text;
    return text.toUtf8();
}
