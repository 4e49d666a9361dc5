/*
 * Goes through the captions once with a set of the letters already given, so an earlier caption
 * wins a letter that a later one also has.
 */
#include "forms/AccessLetters.h"

#include <QSet>

namespace {

bool canBeAccessLetter(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isSeparator(const QString &caption)
{
    return caption.isEmpty() || caption == QLatin1String("-");
}

} // namespace

QStringList withAccessLetters(const QStringList &captions)
{
    QSet<QChar> taken;
    QStringList marked;
    marked.reserve(captions.size());
    for (const QString &caption : captions) {
        if (isSeparator(caption)) {
            marked.append(caption);
            continue;
        }
        QString shown;
        bool letterGiven = false;
        for (const QChar c : caption) {
            // "Plik" then "Pomoc" become "&Plik" and "P&omoc". Letters are held in upper case, so
            // "p" and "P" count as one.
            if (!letterGiven && canBeAccessLetter(c) && !taken.contains(c.toUpper())) {
                taken.insert(c.toUpper());
                shown += QLatin1Char('&');
                letterGiven = true;
            }
            shown += c;
            if (c == u'&')
                shown += c;
        }
        marked.append(shown);
    }
    return marked;
}
