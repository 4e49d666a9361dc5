#include "text/model/TextModel.h"

#include "text/rules/FileErrors.h"
#include "text/model/EntryRule.h"

#include <algorithm>

void TextModel::load(QByteArray text)
{
    // every character is at most two bytes: a text of more bytes than that
    // has too many characters already, and is refused before it is indexed
    if (text.size() > 2 * mostCharacters_)
        throw EInvalidOperation();
    LineIndex lines;
    if (!lines.build(text)) {
        text = toEnteredText(text);
        if (text.size() > 2 * mostCharacters_)
            throw EInvalidOperation();
        lines.build(text);
    }
    if (text.size() - (lines.lineCount() - 1) > mostCharacters_)
        throw EInvalidOperation();

    const TextChange change{0, size(), text.size()};
    PieceTable table;
    table.load(std::move(text));
    tellComing(change);
    table_ = std::move(table);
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
    if (characterCount() - removedCharacters + enteredCharacters > mostCharacters_)
        return false;

    const TextSelection before = selection_;
    const Pieces gone = table_.piecesIn(from, to - from);
    const Pieces coming = table_.add(entered);
    const qsizetype caret = from + entered.size();
    EditHistory::Entry entry = history_.entry({from, gone, coming}, kind, before, {caret, caret});
    const TextChange change = replaceAll({{from, gone, coming}});
    history_.keep(std::move(entry));
    modified_ = true;
    tellText(change);
    setSelection({caret, caret});
    return true;
}

bool TextModel::replaceSelection(QByteArrayView bytes, EditKind kind)
{
    return replace(selection_.start(), selection_.end(), bytes, kind);
}

bool TextModel::moveSelection(qsizetype position)
{
    position = atBoundary(position);
    const qsizetype start = selection_.start();
    const qsizetype end = selection_.end();
    if (start == end || (position >= start && position <= end))
        return false;
    const Pieces moved = table_.piecesIn(start, end - start);
    const Pieces none;
    // taken out first, then put in where position has come to stand
    const qsizetype to = position > end ? position - (end - start) : position;
    const TextSelection after{to, to + (end - start)};
    EditHistory::Entry entry = history_.entry({{start, moved, none}, {to, none, moved}}, selection_, after);
    const TextChange change = replaceAll({{start, moved, none}, {to, none, moved}});
    history_.keep(std::move(entry));
    modified_ = true;
    tellText(change);
    setSelection(after);
    return true;
}

void TextModel::undo()
{
    if (!canUndo())
        return;
    history_.roomToUndo();
    const EditStep &step = history_.nextUndo();
    std::vector<Replacement> replacements;
    replacements.reserve(step.edits.size());
    for (auto edit = step.edits.rbegin(); edit != step.edits.rend(); ++edit)
        replacements.push_back({edit->position, edit->inserted, edit->removed});
    const TextChange change = replaceAll(replacements);
    const TextSelection selection = step.before;
    history_.undo();
    modified_ = true;
    tellText(change);
    setSelection(selection);
}

void TextModel::redo()
{
    if (!canRedo())
        return;
    history_.roomToRedo();
    const EditStep &step = history_.nextRedo();
    std::vector<Replacement> replacements;
    replacements.reserve(step.edits.size());
    for (const Edit &edit : step.edits)
        replacements.push_back({edit.position, edit.removed, edit.inserted});
    const TextChange change = replaceAll(replacements);
    const TextSelection selection = step.after;
    history_.redo();
    modified_ = true;
    tellText(change);
    setSelection(selection);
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

// Puts the replacements in place one after another, or none of them: when
// one cannot have its memory, those already in place are taken back, which
// needs none. Returns the one change that they make together.
TextChange TextModel::replaceAll(const std::vector<Replacement> &replacements)
{
    qsizetype pieces = 0;
    for (const Replacement &replacement : replacements)
        pieces += qsizetype(replacement.coming.size() + replacement.gone.size()) + 2;
    table_.reserve(pieces);
    std::vector<LineIndex::Change> changes;
    changes.reserve(replacements.size());
    std::vector<QByteArrayView> views;

    // what they change together: from the first byte that one of them
    // touches to the bytes at the end that none of them does
    const qsizetype before = size();
    qsizetype after = before;
    qsizetype start = before;
    qsizetype untouched = before;
    for (const Replacement &replacement : replacements) {
        after += lengthOf(replacement.coming) - lengthOf(replacement.gone);
        start = std::min(start, replacement.position);
        untouched = std::min(untouched, after - replacement.position - lengthOf(replacement.coming));
    }
    const TextChange change{start, before - start - untouched, after - start - untouched};
    tellComing(change);

    try {
        for (const Replacement &replacement : replacements) {
            views.clear();
            for (const Piece &piece : replacement.coming)
                views.push_back(table_.view(piece));
            const qsizetype goneLength = lengthOf(replacement.gone);
            changes.push_back(lines_.prepare(replacement.position, replacement.position + goneLength, views));
            lines_.swap(changes.back());
            table_.replace(replacement.position, goneLength, replacement.coming);
        }
    } catch (...) {
        for (qsizetype done = qsizetype(changes.size()) - 1; done >= 0; --done) {
            const Replacement &replacement = replacements[size_t(done)];
            table_.replace(replacement.position, lengthOf(replacement.coming), replacement.gone);
            lines_.swap(changes[size_t(done)]);
        }
        throw;
    }
    return change;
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
