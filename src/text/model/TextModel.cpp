#include "text/model/TextModel.h"

#include "text/FileErrors.h"
#include "text/model/EntryRule.h"

#include <algorithm>

void TextModel::load(QByteArray text)
{
    // every character is at most two bytes: a text of more bytes than that
    // has too many characters already, and is refused before it is indexed
    if (text.size() > 2 * mostCharacters)
        throw EInvalidOperation();
    LineIndex lines;
    if (!lines.build(text)) {
        text = toEnteredText(text);
        if (text.size() > 2 * mostCharacters)
            throw EInvalidOperation();
        lines.build(text);
    }
    if (text.size() - (lines.lineCount() - 1) > mostCharacters)
        throw EInvalidOperation();

    const TextChange change{0, size(), text.size()};
    tellComing(change);
    table_.load(std::move(text));
    lines_ = std::move(lines);
    history_.clear();
    modified_ = false;
    selection_ = {};
    tellText(change);
    for (TextListener *listener : listeners_)
        listener->selectionChanged();
}

QByteArray TextModel::bytes(qsizetype from, qsizetype to) const
{
    from = std::clamp<qsizetype>(from, 0, size());
    to = std::clamp<qsizetype>(to, from, size());
    return table_.bytes(from, to - from);
}

qsizetype TextModel::nextPosition(qsizetype position) const
{
    position = atBoundary(position);
    if (position == size())
        return position;
    return table_.at(position) == '\r' ? position + 2 : position + 1;
}

qsizetype TextModel::previousPosition(qsizetype position) const
{
    position = atBoundary(position);
    if (position == 0)
        return position;
    return table_.at(position - 1) == '\n' ? position - 2 : position - 1;
}

void TextModel::select(TextSelection selection)
{
    selection = {atBoundary(selection.anchor), atBoundary(selection.caret)};
    if (selection == selection_)
        return;
    history_.endRun();
    setSelection(selection);
}

bool TextModel::replace(qsizetype from, qsizetype to, QByteArrayView bytes, EditKind kind)
{
    from = atBoundary(from);
    to = atBoundary(to);
    if (from > to)
        std::swap(from, to);
    const QByteArray entered = toEnteredText(bytes);
    if (from == to && entered.isEmpty())
        return true;
    const qsizetype removedCharacters = characterOf(to) - characterOf(from);
    const qsizetype enteredCharacters = entered.size() - entered.count('\n');
    if (characterCount() - removedCharacters + enteredCharacters > mostCharacters)
        return false;

    const TextSelection before = selection_;
    const Pieces inserted = table_.add(entered);
    Pieces removed = apply(from, to - from, inserted);
    const qsizetype caret = from + entered.size();
    history_.record({from, std::move(removed), inserted}, kind, before, {caret, caret});
    modified_ = true;
    setSelection({caret, caret});
    return true;
}

bool TextModel::replaceSelection(QByteArrayView bytes, EditKind kind)
{
    return replace(selection_.start(), selection_.end(), bytes, kind);
}

void TextModel::undo()
{
    if (!canUndo())
        return;
    const EditStep &step = history_.undo();
    for (auto edit = step.edits.rbegin(); edit != step.edits.rend(); ++edit)
        apply(edit->position, lengthOf(edit->inserted), edit->removed);
    modified_ = true;
    setSelection(step.before);
}

void TextModel::redo()
{
    if (!canRedo())
        return;
    const EditStep &step = history_.redo();
    for (const Edit &edit : step.edits)
        apply(edit.position, lengthOf(edit.removed), edit.inserted);
    modified_ = true;
    setSelection(step.after);
}

void TextModel::removeListener(TextListener *listener)
{
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

qsizetype TextModel::atBoundary(qsizetype position) const
{
    position = std::clamp<qsizetype>(position, 0, size());
    if (position > 0 && position < size() && table_.at(position - 1) == '\r')
        return position - 1;
    return position;
}

// The selection may still be the one from before the change while the
// listeners hear of it; they hear of the new one next.
Pieces TextModel::apply(qsizetype position, qsizetype removed, const Pieces &inserted)
{
    tellComing({position, removed, lengthOf(inserted)});
    std::vector<QByteArrayView> views;
    views.reserve(inserted.size());
    for (const Piece &piece : inserted)
        views.push_back(table_.view(piece));
    lines_.replace(position, position + removed, views);
    Pieces gone = table_.remove(position, removed);
    table_.insert(position, inserted);
    tellText({position, removed, lengthOf(inserted)});
    return gone;
}

void TextModel::setSelection(const TextSelection &selection)
{
    const bool changed = selection != selection_;
    selection_ = selection;
    if (!changed)
        return;
    for (TextListener *listener : listeners_)
        listener->selectionChanged();
}

void TextModel::tellComing(const TextChange &change)
{
    for (TextListener *listener : listeners_)
        listener->textChanging(change);
}

void TextModel::tellText(const TextChange &change)
{
    for (TextListener *listener : listeners_)
        listener->textChanged(change);
}
