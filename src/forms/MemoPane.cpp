/*
 * Passes the look's font and colour to the text view and repaints its viewport.
 */
#include "forms/MemoPane.h"

#include "viewer/TextLook.h"

MemoPane::MemoPane(QWidget *parent)
    : TextView(parent)
{
}

void MemoPane::setLook(const TextLook &look)
{
    setPaneFont(look.font);
    setTextColour(look.colour);
}

void MemoPane::repaint()
{
    viewport()->repaint();
}
