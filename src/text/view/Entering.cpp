#include "text/view/Entering.h"

#include "text/rules/CodePage.h"
#include "text/rules/HoldableText.h"

#include <QApplication>

QByteArray enteredBytes(const QString &text)
{
    QString held = holdableText(text);
    held.replace(QChar::ParagraphSeparator, u'\n');
    return codepage::fromUnicode(held);
}

void beepUnless(bool done)
{
    if (!done)
        QApplication::beep();
}
