#pragma once

#include "text/model/TextSnapshot.h"

#include <QMimeData>

// Text offered to other programs, by the clipboard, the primary selection or
// a drag, as a snapshot of the pane's text: made into their text, with the
// desktop's line breaks, only when one of them asks for it, so offering even
// the whole of a long text takes no time and no memory.
class SnapshotMimeData final : public QMimeData
{
    Q_OBJECT

public:
    explicit SnapshotMimeData(TextSnapshot snapshot);

    bool hasFormat(const QString &mimeType) const override;
    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    TextSnapshot snapshot_;
};
