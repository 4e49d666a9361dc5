#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QString>

// A pane's text as other programs and screen readers take it: Unicode with
// the desktop's LF line breaks, as Linux programs put them on the clipboard.
QString toDesktopText(QByteArrayView paneText);

// The same into out, which has room for paneText.size() characters; returns
// the end of what was written. Text cut between a CR and its LF comes out
// the same, so a text can be handed over in pieces.
QChar *toDesktopText(QByteArrayView paneText, QChar *out);
