#pragma once

#include <QByteArray>
#include <QByteArrayView>

// What a file's bytes become in a pane: every line break made CR LF, and the
// text cut at the first zero byte. The bytes from that zero byte on are kept
// as they were, so a save to the same file can put them back.
struct PaneTextOfFile
{
    QByteArray text;
    QByteArray fromZero;
};

PaneTextOfFile toPaneText(QByteArrayView fileBytes);
// The same, taking the bytes: a text that is pane text already is those
// bytes, not a copy of them.
PaneTextOfFile toPaneText(QByteArray &&fileBytes);

// The end of the start of [begin, end) that is pane text already, as far as
// line breaks go: CR only right before LF, LF only right after CR. It never
// ends between a CR and its LF.
const char *endOfPaneText(const char *begin, const char *end);

// Adds a line as the new last line of a text: after a CR LF that the text
// gets if it lacks one; an empty text becomes the line with CR LF.
QByteArray withLineAppended(QByteArrayView text, QByteArrayView line);
