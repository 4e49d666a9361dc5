#include "text/rules/DesktopText.h"

#include "text/rules/CodePage.h"

#include <algorithm>

QString toDesktopText(QByteArrayView paneText)
{
    QString text(paneText.size(), Qt::Uninitialized);
    text.truncate(toDesktopText(paneText, text.data()) - text.constData());
    return text;
}

// Every CR of a pane's text starts a CR LF, so each one is left out.
QChar *toDesktopText(QByteArrayView paneText, QChar *out)
{
    QChar *const end = codepage::toUnicode(paneText, out);
    return std::remove(out, end, QChar(u'\r'));
}
