#pragma once

#include <QByteArray>
#include <QByteArrayView>

// What bytes become as they enter a pane's text from outside, so that the
// text never holds a zero byte and every line break is CR LF: a CR alone,
// an LF alone and CR LF each become one CR LF, and a zero byte becomes '?'
// as any other character that the text cannot hold does.
QByteArray toEnteredText(QByteArrayView bytes);

// Whether text holds no zero byte and its every CR and LF pair up as CR LF.
bool isPaneText(QByteArrayView text);
