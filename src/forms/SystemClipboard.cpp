/*
 * Puts a text snapshot on the desktop's clipboard, wrapped in mime data the clipboard owns.
 */
#include "forms/SystemClipboard.h"

#include "text/view/SnapshotMimeData.h"

#include <QClipboard>
#include <QGuiApplication>

void SystemClipboard::offer(TextSnapshot text)
{
    QGuiApplication::clipboard()->setMimeData(new SnapshotMimeData(std::move(text)), QClipboard::Clipboard);
}
