#include "text/view/PaneAccessible.h"

#include "text/rules/CodePage.h"
#include "text/rules/DesktopText.h"
#include "text/model/TextModel.h"
#include "text/view/LineSurrounding.h"
#include "text/view/PaneEvents.h"
#include "text/view/PaneGeometry.h"
#include "text/view/TextControl.h"

#include <QTextBoundaryFinder>

namespace {

// The characters that end a word as a plain text edit counts words.
bool isWordSeparator(QChar c)
{
    return QStringView(u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\").contains(c);
}

} // namespace

PaneAccessible::PaneAccessible(QWidget *pane, TextModel &model, PaneGeometry &geometry, TextControl &control)
    : QAccessibleWidget(pane, QAccessible::EditableText)
    , model_(model)
    , geometry_(geometry)
    , control_(control)
{
}

void *PaneAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The result loses its type, so each cast must first move the pointer to the base asked for;
    // this as it stands could be the wrong address for the caller.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State PaneAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString PaneAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return text(0, characterCount());
    return QAccessibleWidget::text(type);
}

int PaneAccessible::characterCount() const
{
    return int(model().characterCount());
}

QString PaneAccessible::text(int startOffset, int endOffset) const
{
    // The offsets may come in either order: 9 and 3 read from 3 to 9. An end past the text needs
    // no clamp here, since positionOf() takes it as the text's end.
    const int start = std::clamp(std::min(startOffset, endOffset), 0, characterCount());
    const int end = answeredEnd(start, std::max(startOffset, endOffset));
    return toDesktopText(model().bytes(positionOf(start), positionOf(end)));
}

QString PaneAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset, int *endOffset) const
{
    return textOf(boundsAt(offset, type), startOffset, endOffset);
}

// As a plain text edit answers: the span at the one before the start of
// the span at offset, or at offset itself at the start of the text.
QString PaneAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset, int *endOffset) const
{
    const Bounds at = boundsAt(offset, type);
    return textOf(at.start > 0 ? boundsAt(at.start - 1, type) : at, startOffset, endOffset);
}

QString PaneAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset, int *endOffset) const
{
    const Bounds at = boundsAt(offset, type);
    // a row runs to the next one's start: after the last there is none
    if (type == QAccessible::LineBoundary && at.end == characterCount())
        return textOf({at.end, at.end}, startOffset, endOffset);
    return textOf(boundsAt(at.end, type), startOffset, endOffset);
}

int PaneAccessible::cursorPosition() const
{
    return offsetOf(model().selection().caret);
}

void PaneAccessible::setCursorPosition(int position)
{
    const qsizetype caret = positionOf(position);
    model().select({caret, caret});
}

int PaneAccessible::selectionCount() const
{
    return model().selection().isEmpty() ? 0 : 1;
}

void PaneAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    const TextSelection selection = model().selection();
    const bool one = selectionIndex == 0 && !selection.isEmpty();
    *startOffset = one ? offsetOf(selection.start()) : 0;
    *endOffset = one ? offsetOf(selection.end()) : 0;
}

void PaneAccessible::addSelection(int startOffset, int endOffset)
{
    // The view has one selection, so adding another replaces it.
    setSelection(0, startOffset, endOffset);
}

void PaneAccessible::removeSelection(int selectionIndex)
{
    // Deselects by putting the caret where it already is; no text is removed.
    if (selectionIndex == 0)
        setCursorPosition(cursorPosition());
}

void PaneAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        model().select({positionOf(startOffset), positionOf(endOffset)});
}

// Above or below the view where the character is out of it, so that a
// screen reader looking for the rows in view by their tops finds them.
QRect PaneAccessible::characterRect(int offset) const
{
    if (offset < 0 || offset >= characterCount())
        return {};
    return geometry_.characterBox(positionOf(offset));
}

int PaneAccessible::offsetAtPoint(const QPoint &point) const
{
    const std::optional<qsizetype> position = geometry_.characterAt(point);
    return position ? offsetOf(*position) : -1;
}

void PaneAccessible::scrollToSubstring(int startIndex, int)
{
    geometry_.scrollToShow(positionOf(startIndex));
}

// One font and colour for the whole text: nothing to tell apart.
QString PaneAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void PaneAccessible::deleteText(int startOffset, int endOffset)
{
    model().replace(positionOf(startOffset), positionOf(endOffset), {});
}

void PaneAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void PaneAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    control_.enter(positionOf(startOffset), positionOf(endOffset), text);
}

qsizetype PaneAccessible::positionOf(int offset) const
{
    // Any offset becomes a valid position: negative ones the text's start, those past the last
    // character its end.
    return offset >= characterCount() ? model().size() : model().positionOfCharacter(std::max(offset, 0));
}

int PaneAccessible::offsetOf(qsizetype position) const
{
    return int(model().characterOf(position));
}

// The span of the text around offset that a boundary of type marks, as a
// plain text edit finds it. A line is a row of a wrapped line, as a GTK
// text view gives it: from its first offset to the next row's, so that
// every offset, a space where the row wraps, a line break and the text's
// end too, lies in one.
PaneAccessible::Bounds PaneAccessible::boundsAt(int offset, QAccessible::TextBoundaryType type) const
{
    const int count = characterCount();
    offset = std::clamp(offset, 0, count);
    const qsizetype position = positionOf(offset);
    switch (type) {
    case QAccessible::CharBoundary:
        return {offset, std::min(offset + 1, count)};
    case QAccessible::WordBoundary:
        return wordAt(offset);
    case QAccessible::SentenceBoundary:
        return sentenceAt(offset);
    case QAccessible::LineBoundary: {
        const qsizetype rowStart = geometry_.rowEdge(position, false);
        return {offsetOf(rowStart), offsetOf(geometry_.nextRowStart(rowStart))};
    }
    case QAccessible::ParagraphBoundary: {
        const qsizetype line = model().lineOf(position);
        const qsizetype start = model().lineStart(line);
        return {offsetOf(start), offsetOf(model().lineEnd(line))};
    }
    case QAccessible::NoBoundary:
        break;
    }
    return {0, count};
}

// A word is a run of word separators, or of other characters that are no
// spaces. Its start is looked for from the character after offset, so
// offset in the spaces after a word gives that word.
PaneAccessible::Bounds PaneAccessible::wordAt(int offset) const
{
    const qsizetype position = positionOf(offset);
    const LineSurrounding surrounding = LineSurrounding::around(model(), position);
    const QString &text = surrounding.text;
    const auto space = [&text](qsizetype i) { return text[i].isSpace(); };
    const auto separator = [&text](qsizetype i) { return isWordSeparator(text[i]); };
    const qsizetype at = position - surrounding.start;
    const qsizetype length = text.size();
    qsizetype start = at;
    // At the line's start, or at its end after a space or separator, the search back is skipped
    // and the word is looked for from the offset itself.
    if (at > 0 && !(at == length && (space(at - 1) || separator(at - 1)))) {
        // One further on, so that the loops, which look at the character before start, begin with
        // the one at offset. In "one, two", offset 1 gives "one", offset 3 gives the comma, and
        // offset 4, the space, steps back to the comma too.
        start = at < length ? at + 1 : at;
        while (start > 0 && space(start - 1))
            --start;
        if (start > 0 && separator(start - 1)) {
            while (start > 0 && separator(start - 1))
                --start;
        } else {
            while (start > 0 && !space(start - 1) && !separator(start - 1))
                --start;
        }
    }
    // Sought from the start and not from offset, so for an offset in the spaces after a word the
    // span ends with the word. A line that begins with a space gives an empty span at its start.
    qsizetype end = start;
    if (end < length && separator(end)) {
        while (end < length && separator(end))
            ++end;
    } else {
        while (end < length && !space(end) && !separator(end))
            ++end;
    }
    // The surroundings lie in one line, where a character is a byte, so places in them can be
    // added to the offset of their start.
    const int surroundingStart = offsetOf(surrounding.start);
    return {surroundingStart + int(start), surroundingStart + int(end)};
}

PaneAccessible::Bounds PaneAccessible::sentenceAt(int offset) const
{
    const qsizetype position = positionOf(offset);
    const LineSurrounding surrounding = LineSurrounding::around(model(), position);
    const int surroundingStart = offsetOf(surrounding.start);
    // The whole surroundings are the answer where the finder has no boundary to give.
    Bounds bounds{surroundingStart, surroundingStart + int(surrounding.text.size())};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, surrounding.text);
    finder.setPosition(position - surrounding.start);
    qsizetype previous = finder.position();
    // An offset at a sentence's start is already its boundary; stepping back from there would give
    // the sentence before.
    if (!(finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem))
        previous = finder.toPreviousBoundary();
    // The finder now stands at the sentence's start, so the next boundary is its end. In "Hi. You
    // go." offset 6 steps back to 4 and then on to 11.
    const qsizetype next = finder.toNextBoundary();
    if (next >= 0)
        bounds.end = surroundingStart + int(next);
    if (previous >= 0)
        bounds.start = surroundingStart + int(previous);
    return bounds;
}

QString PaneAccessible::textOf(Bounds bounds, int *startOffset, int *endOffset) const
{
    *startOffset = bounds.start;
    *endOffset = answeredEnd(bounds.start, bounds.end);
    return text(*startOffset, *endOffset);
}

int PaneAccessible::answeredEnd(int start, int end)
{
    // Limits how much one answer holds, counted from its start. The sum is made in qsizetype, so a
    // start near the greatest int does not overflow.
    return int(std::min(qsizetype(end), start + PaneEvents::mostTold));
}
