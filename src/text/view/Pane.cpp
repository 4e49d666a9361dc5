/*
 * Makes each change on a copy of the whole text and puts it back through replaceWholeText(). The
 * selection is read before that and set after it, as the caret's new place counts in the new text.
 */
#include "text/view/Pane.h"

#include "text/rules/TextRules.h"

void Pane::loadText(const QByteArray &text)
{
    replaceWholeText(text);
    select({0, 0});
    lowerModified();
}

void Pane::paste(QByteArrayView text)
{
    const Selection selected = selection();
    QByteArray whole = wholeText();
    whole.replace(selected.start, selected.end - selected.start, text);
    replaceWholeText(whole);
    const qsizetype caret = selected.start + text.size();
    select({caret, caret});
}

void Pane::append(QByteArrayView line)
{
    appendAll({line.toByteArray()});
}

void Pane::appendAll(const QList<QByteArray> &lines)
{
    QByteArray text = wholeText();
    for (const QByteArray &line : lines)
        text = withLineAppended(text, line);
    replaceWholeText(text);
    select({text.size(), text.size()});
}
