#include "text/model/TextModel.h"

#include "text/rules/FileErrors.h"
#include "text/rules/EntryRule.h"

#include <QScopedValueRollback>

#include <algorithm>

void TextModel::load(QByteArray text)
{
    if (!mayChange())
        return;
    // every character is at most two bytes: a text of more bytes than that
    // has too many characters already, and is refused before it is indexed
    if (text.size() > 2 * mostCharacters_)
        throw EInvalidOperation();
    LineIndex lines(bytesPerWeight());
    if (!lines.build(text)) {
        text = toEnteredText(text);
        if (text.size() > 2 * mostCharacters_)
            throw EInvalidOperation();
        lines.build(text);
    }
    load(std::move(text), std::move(lines));
}

void TextModel::load(QByteArray text, LineIndex lines)
{
    if (!mayChange())
        return;
    if (charactersOf(text.size(), lines.lineCount() - 1) > mostCharacters_)
        throw EInvalidOperation();

    lines.setBytesPerWeight(bytesPerWeight());
    const TextChange change{0, size(), text.size()};
    PieceTable table;
    table.load(std::move(text));
    tell([&](TextListener &listener) { listener.textChanging(change); });
    table_ = std::move(table);
    lines_ = std::move(lines);
    history_.clear();
    modified_ = false;
    ++revision_;
    selection_ = {};
    tell([&](TextListener &listener) { listener.textChanged(change); });
    tell([](TextListener &listener) { listener.selectionChanged(); });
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
    if (!mayChange() || selection == selection_)
        return;
    setSelection(selection);
}

bool TextModel::replace(qsizetype from, qsizetype to, std::initializer_list<QByteArrayView> parts, EditKind kind)
{
    if (!mayChange())
        return false;
    from = atBoundary(from);
    to = atBoundary(to);
    if (from > to)
        std::swap(from, to);
    // pane texts one after another are a pane text; any other bytes are
    // joined first, as a line break may fall across two parts
    QByteArray converted;
    std::vector<QByteArrayView> entered(parts);
    if (!std::all_of(parts.begin(), parts.end(), isPaneText)) {
        QByteArray joined;
        for (const QByteArrayView part : parts)
            joined.append(part);
        converted = toEnteredText(joined);
        entered = {converted};
    }
    qsizetype enteredSize = 0;
    qsizetype enteredCharacters = 0;
    for (const QByteArrayView part : entered) {
        enteredSize += part.size();
        enteredCharacters += charactersOf(part);
    }
    if (from == to && enteredSize == 0)
        return true;
    const qsizetype removedCharacters = characterOf(to) - characterOf(from);
    if (characterCount() - removedCharacters + enteredCharacters > mostCharacters_)
        return false;

    const TextSelection before = selection_;
    const Pieces gone = table_.piecesIn(from, to - from);
    Pieces coming;
    for (const QByteArrayView part : entered)
        appendPieces(coming, table_.add(part));
    const qsizetype caret = from + enteredSize;
    EditHistory::Entry entry = history_.entry({from, gone, coming}, kind, before, {caret, caret});
    const std::vector<Replacement> replacements{{from, gone, coming}};
    const TextChange change = makeRoom(replacements);
    tell([&](TextListener &listener) { listener.textChanging(change); });
    putInPlace(replacements);
    history_.keep(std::move(entry));
    modified_ = true;
    ++revision_;
    tell([&](TextListener &listener) { listener.textChanged(change); });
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
    if (!mayChange() || start == end || (position >= start && position <= end))
        return false;
    const Pieces moved = table_.piecesIn(start, end - start);
    const Pieces none;
    // taken out first, then put in where position has come to stand
    const qsizetype to = position > end ? position - (end - start) : position;
    const TextSelection after{to, to + (end - start)};
    EditHistory::Entry entry = history_.entry({{start, moved, none}, {to, none, moved}}, selection_, after);
    const std::vector<Replacement> replacements{{start, moved, none}, {to, none, moved}};
    const TextChange change = makeRoom(replacements);
    tell([&](TextListener &listener) { listener.textChanging(change); });
    putInPlace(replacements);
    history_.keep(std::move(entry));
    modified_ = true;
    ++revision_;
    tell([&](TextListener &listener) { listener.textChanged(change); });
    setSelection(after);
    return true;
}

void TextModel::undo()
{
    if (!mayChange() || !canUndo())
        return;
    history_.roomToUndo();
    retrace(true);
}

void TextModel::redo()
{
    if (!mayChange() || !canRedo())
        return;
    history_.roomToRedo();
    retrace(false);
}

// The step's replacements refer to its pieces in the history: they are taken
// again after the listeners have heard, into the room made for them.
void TextModel::retrace(bool back)
{
    const auto step = [this, back]() -> const EditStep & { return back ? history_.nextUndo() : history_.nextRedo(); };
    const auto replacementsOf = [back](const EditStep &of, std::vector<Replacement> &replacements) {
        if (back)
            toUndo(of, replacements);
        else
            toRedo(of, replacements);
    };
    std::vector<Replacement> replacements;
    replacements.reserve(step().edits.size());
    replacementsOf(step(), replacements);
    const TextChange change = makeRoom(replacements);
    const TextSelection selection = back ? step().before : step().after;
    replacements.clear();
    tell([&](TextListener &listener) { listener.textChanging(change); });
    replacementsOf(step(), replacements);
    putInPlace(replacements);
    if (back)
        history_.undo();
    else
        history_.redo();
    modified_ = true;
    ++revision_;
    tell([&](TextListener &listener) { listener.textChanged(change); });
    setSelection(selection);
}

void TextModel::removeListener(TextListener *listener)
{
    if (telling_) {
        std::replace(listeners_.begin(), listeners_.end(), listener, static_cast<TextListener *>(nullptr));
        return;
    }
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

qsizetype TextModel::atBoundary(qsizetype position) const
{
    position = std::clamp<qsizetype>(position, 0, size());
    if (position > 0 && position < size() && table_.at(position - 1) == '\r')
        return position - 1;
    return position;
}

void TextModel::toUndo(const EditStep &step, std::vector<Replacement> &replacements)
{
    for (auto edit = step.edits.rbegin(); edit != step.edits.rend(); ++edit)
        replacements.push_back({edit->position, edit->inserted, edit->removed});
}

void TextModel::toRedo(const EditStep &step, std::vector<Replacement> &replacements)
{
    for (const Edit &edit : step.edits)
        replacements.push_back({edit.position, edit.removed, edit.inserted});
}

// Makes the table's room for the replacements, one after another, and gives
// the one change that they make together.
TextChange TextModel::makeRoom(const std::vector<Replacement> &replacements)
{
    qsizetype pieces = 0;
    for (const Replacement &replacement : replacements)
        pieces += qsizetype(replacement.coming.size() + replacement.gone.size()) + 2;
    table_.reserve(pieces);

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
    return {start, before - start - untouched, after - start - untouched};
}

// Puts the replacements in place, or none of them: when one cannot have its
// memory, those already in place are taken back, which needs none.
void TextModel::putInPlace(const std::vector<Replacement> &replacements)
{
    std::vector<LineIndex::Change> changes;
    changes.reserve(replacements.size());
    std::vector<QByteArrayView> views;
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
}

bool TextModel::mayChange() const
{
    Q_ASSERT_X(!telling_, "TextModel", "changed by a listener while it hears of a change");
    return !telling_;
}

void TextModel::setSelection(const TextSelection &selection)
{
    const bool changed = selection != selection_;
    selection_ = selection;
    if (changed)
        tell([](TextListener &listener) { listener.selectionChanged(); });
}

// Calls each listener there was when it began, with the model closed to
// changes meanwhile; those removed meanwhile are passed over.
template <typename Call>
void TextModel::tell(Call call)
{
    {
        const QScopedValueRollback<bool> telling(telling_, true);
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            if (TextListener *listener = listeners_[i])
                call(*listener);
        }
    }
    if (!telling_)
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), nullptr), listeners_.end());
}
