#include "support/EditedMemoPane.h"

#include <algorithm>
#include <stdexcept>

namespace {

// A cut near at, moved off the middle of a line break.
qsizetype cutNear(const QByteArray &text, qsizetype at)
{
    return at > 0 && at < text.size() && text[at - 1] == '\r' && text[at] == '\n' ? at + 1 : at;
}

} // namespace

void EditedMemoPane::repaint()
{
    ++repaints;
    MemoPane::repaint();
}

// Types the middle third first, then the first before it and the last after
// it: no two neighbours follow each other in the model's buffer, so they
// stay three pieces.
void EditedMemoPane::userEdits(const QByteArray &text)
{
    TextModel &edited = model();
    const qsizetype firstCut = cutNear(text, text.size() / 3);
    const qsizetype secondCut = std::max(firstCut, cutNear(text, 2 * text.size() / 3));
    const bool typed = edited.replace(0, edited.size(), text.mid(firstCut, secondCut - firstCut))
        && edited.replace(0, 0, text.left(firstCut))
        && edited.replace(edited.size(), edited.size(), text.mid(secondCut));
    if (!typed || edited.wholeText() != text)
        throw std::runtime_error("the pane refused the typed text");
    int pieces = 0;
    edited.write([&](QByteArrayView) { ++pieces; });
    if (text.size() >= 3 && pieces < 3)
        throw std::runtime_error("the typed text lies in fewer than three pieces");
    edited.select({text.size(), text.size()});
}
