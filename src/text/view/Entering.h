#pragma once

#include <QByteArray>
#include <QString>

// Typed, composed, pasted or dropped text as the code page's bytes, by the
// rule of every pane.
QByteArray enteredBytes(const QString &text);

// An insertion the model refuses, the text at its most characters already,
// is heard, not silently lost.
void beepUnless(bool done);
