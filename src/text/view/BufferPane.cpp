/*
 * Keeps text and selection in step: a new text resets the selection, whose old offsets could lie
 * past its end.
 */
#include "text/view/BufferPane.h"

QByteArray BufferPane::selectedText() const
{
    return text_.mid(selection_.start, selection_.end - selection_.start);
}

void BufferPane::replaceWholeText(const QByteArray &text)
{
    text_ = text;
    selection_ = {};
}
