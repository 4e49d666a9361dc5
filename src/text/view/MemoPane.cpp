#include "text/view/MemoPane.h"

#include "text/view/TextLook.h"

MemoPane::MemoPane(QWidget *parent)
    : TextView(parent)
{
}

Selection MemoPane::selection() const
{
    const TextSelection selected = model().selection();
    return {selected.start(), selected.end()};
}

void MemoPane::repaint()
{
    viewport()->repaint();
}

void MemoPane::setLook(const TextLook &look)
{
    setPaneFont(look.font);
    setTextColour(look.colour);
}

// The text is the program's, not the user's edit: nothing of it to undo,
// and the modified flag as it was.
void MemoPane::replaceWholeText(const QByteArray &text)
{
    const bool modified = model().modified();
    model().load(text);
    model().setModified(modified);
}

void MemoPane::select(Selection selection)
{
    model().select({selection.start, selection.end});
}
