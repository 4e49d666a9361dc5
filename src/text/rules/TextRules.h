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

// The same for bytes whose first zero byte is at zero, if they have one,
// and that are pane text before it: they are kept, not looked through again.
PaneTextOfFile cutAtZero(QByteArray &&fileBytes, qsizetype zero);

// Whether every line break of text is CR LF: no CR without an LF after it,
// no LF without a CR before it.
bool hasPaneLineBreaks(QByteArrayView text);

// Adds a line as the new last line of a text: after a CR LF that the text
// gets if it lacks one; an empty text becomes the line with CR LF.
QByteArray withLineAppended(QByteArrayView text, QByteArrayView line);

// What withLineAppended puts around the line, given the text's last byte (or
// none): one CR LF, before the line or after it.
struct LineBreaksOfAppend
{
    QByteArrayView before;
    QByteArrayView after;
};
LineBreaksOfAppend lineBreaksOfAppend(QByteArrayView textEnd);
