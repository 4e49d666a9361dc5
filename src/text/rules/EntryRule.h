#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

// What bytes become as they enter a pane's text, typed, composed, pasted,
// dropped or put there by the program, so that the text never holds a zero
// byte and every line break is CR LF: a CR alone, an LF alone and CR LF each
// become one CR LF, and a zero byte becomes '?' as any other character that
// the text cannot hold does.
QByteArray toEnteredText(QByteArrayView bytes);

// Whether text holds no zero byte and its every CR and LF pair up as CR LF:
// what toEnteredText leaves as it is.
bool isPaneText(QByteArrayView text);

// Characters as the code page's bytes, for toEnteredText to take: one that
// the code page cannot hold becomes '?' (one for a character beyond U+FFFF),
// and a line or paragraph separator, a break between lines to the desktop,
// becomes a line break.
QByteArray enteredBytes(QStringView text);
