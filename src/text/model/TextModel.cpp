#include "text/model/TextModel.h"

#include "text/rules/FileErrors.h"
#include "text/rules/EntryRule.h"

#include <QScopedValueRollback>

#include <algorithm>

void TextModel::load(QByteArray text)
{
    if (!mayRewrite())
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
    if (!mayRewrite())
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
    // Any pair of positions will do: a start of -1 in an empty text, or an end before the start,
    // gives no bytes.
    from = std::clamp<qsizetype>(from, 0, size());
    to = std::clamp<qsizetype>(to, from, size());
    return table_.bytes(from, to - from);
}

qsizetype TextModel::nextPosition(qsizetype position) const
{
    position = atBoundary(position);
    if (position == size())
        return position;
    // A CR here always begins a whole line break: in "a", CR LF, "b" the position after 1 is 3,
    // and previousPosition leads from 3 back to 1.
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

    Pieces coming;
    for (const QByteArrayView part : entered)
        appendPieces(coming, table_.add(part));
    const qsizetype caret = from + enteredSize;
    std::vector<Edit> edits(1);
    edits.front() = {from, table_.piecesIn(from, to - from), std::move(coming)};
    edit(std::move(edits), kind, {caret, caret});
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
    // taken out first, then put in where position has come to stand
    const qsizetype to = position > end ? position - (end - start) : position;
    std::vector<Edit> edits(2);
    edits[0] = {start, moved, {}};
    edits[1] = {to, {}, moved};
    edit(std::move(edits), EditKind::Other, {to, to + (end - start)});
    return true;
}

void TextModel::undo()
{
    if (!mayRewrite() || !canUndo())
        return;
    history_.roomToUndo();
    retrace(true);
}

void TextModel::redo()
{
    if (!mayRewrite() || !canRedo())
        return;
    history_.roomToRedo();
    retrace(false);
}

// The user's edits of one change: put in place now, or, in an action, when
// it is over.
void TextModel::edit(std::vector<Edit> edits, EditKind kind, const TextSelection &after)
{
    Replacements replacements;
    replacements.reserve(edits.size());
    toRedo(edits, replacements);
    if (action_) {
        addToAction(std::move(edits), replacements, kind, after);
        return;
    }
    makeRoom(replacements);
    EditHistory::Entry entry = history_.entry(edits, kind, selection_, after);
    LineChanges lines;
    takePlace(replacements, lines, [&] { history_.keep(std::move(entry)); }, after);
}

// Puts the edits in place at once, telling no one, with all that the
// action's end will need made ready.
void TextModel::addToAction(std::vector<Edit> edits, const Replacements &replacements, EditKind kind,
                            const TextSelection &after)
{
    Action &action = *action_;
    EditHistory::Entry entry = action.entry ? EditHistory::joined(*action.entry, edits, kind, after)
                                            : history_.entry(edits, kind, selection_, after);
    const size_t count = action.edits.size() + edits.size();
    action.edits.reserve(count);
    action.lines.reserve(count);
    action.replacements.reserve(count);
    const qsizetype pieces = action.pieces + piecesOf(replacements);
    table_.reserve(2 * pieces);
    LineChanges lines;
    putInPlace(replacements, lines);
    // none of what follows needs memory
    action.pieces = pieces;
    std::move(edits.begin(), edits.end(), std::back_inserter(action.edits));
    std::move(lines.begin(), lines.end(), std::back_inserter(action.lines));
    action.entry = std::move(entry);
    selection_ = after;
}

// The step's replacements refer to its pieces in the history, which stay
// where they are until it is kept as undone or redone.
void TextModel::retrace(bool back)
{
    const EditStep &step = back ? history_.nextUndo() : history_.nextRedo();
    Replacements replacements;
    replacements.reserve(step.edits.size());
    if (back)
        toUndo(step.edits, replacements);
    else
        toRedo(step.edits, replacements);
    makeRoom(replacements);
    LineChanges lines;
    const auto record = [this, back] {
        if (back)
            history_.undo();
        else
            history_.redo();
    };
    takePlace(replacements, lines, record, back ? step.before : step.after);
}

void TextModel::beginAction() noexcept
{
    action_.emplace(selection_);
}

// The listeners hear of the action as one change of the text as it was
// before it: its edits are taken back, which needs no memory, and put in
// place again as one, with the room and the line changes made for them.
void TextModel::endAction()
{
    Action action = std::move(*action_);
    action_.reset();
    const TextSelection selection = selection_;
    selection_ = action.selection;
    if (action.edits.empty()) {
        setSelection(selection);
        return;
    }
    toRedo(action.edits, action.replacements);
    takeBack(action.replacements, action.lines, action.replacements.size());
    takePlace(action.replacements, action.lines, [&] { history_.keep(std::move(*action.entry)); }, selection);
}

void TextModel::abandonAction() noexcept
{
    if (!action_)
        return;
    Action &action = *action_;
    toRedo(action.edits, action.replacements);
    takeBack(action.replacements, action.lines, action.replacements.size());
    selection_ = action.selection;
    action_.reset();
}

// How every edit, undo and redo takes place: the listeners hear of it
// before and after, the history records it, and the selection follows.
template <typename Record>
void TextModel::takePlace(const Replacements &replacements, LineChanges &lines, Record record, TextSelection selection)
{
    const TextChange change = changeOf(replacements);
    tell([&](TextListener &listener) { listener.textChanging(change); });
    putInPlace(replacements, lines);
    record();
    modified_ = true;
    ++revision_;
    tell([&](TextListener &listener) { listener.textChanged(change); });
    setSelection(selection);
}

void TextModel::removeListener(TextListener *listener)
{
    if (telling_) {
        // Erasing would shift the entries that tell is walking over by index; the null keeps the
        // places until tell clears it away.
        std::replace(listeners_.begin(), listeners_.end(), listener, static_cast<TextListener *>(nullptr));
        return;
    }
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

qsizetype TextModel::atBoundary(qsizetype position) const
{
    position = std::clamp<qsizetype>(position, 0, size());
    // In "a", CR LF, "b" position 2 becomes 1. The end needs no such step, as the text never stops
    // between a CR and its LF.
    if (position > 0 && position < size() && table_.at(position - 1) == '\r')
        return position - 1;
    return position;
}

void TextModel::toUndo(const std::vector<Edit> &edits, Replacements &replacements)
{
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit)
        replacements.push_back({edit->position, edit->inserted, edit->removed});
}

void TextModel::toRedo(const std::vector<Edit> &edits, Replacements &replacements)
{
    for (const Edit &edit : edits)
        replacements.push_back({edit.position, edit.removed, edit.inserted});
}

qsizetype TextModel::piecesOf(const Replacements &replacements)
{
    qsizetype pieces = 0;
    for (const Replacement &replacement : replacements)
        pieces += qsizetype(replacement.coming.size() + replacement.gone.size()) + 2;
    return pieces;
}

// Makes the table's room for the replacements, one after another.
void TextModel::makeRoom(const Replacements &replacements)
{
    table_.reserve(piecesOf(replacements));
}

// The one change that the replacements make together, one after another:
// from the first byte that one of them touches to the bytes at the end that
// none of them does.
TextChange TextModel::changeOf(const Replacements &replacements) const
{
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
// memory, those already in place are taken back, which needs none. Their
// line changes are made ready here unless lines holds them already, so that
// putting them in place cannot fail.
void TextModel::putInPlace(const Replacements &replacements, LineChanges &lines)
{
    const bool ready = !lines.empty();
    if (!ready)
        lines.reserve(replacements.size());
    std::vector<QByteArrayView> views;
    size_t done = 0;
    try {
        for (; done < replacements.size(); ++done) {
            const Replacement &replacement = replacements[done];
            const qsizetype goneLength = lengthOf(replacement.gone);
            if (!ready) {
                views.clear();
                for (const Piece &piece : replacement.coming)
                    views.push_back(table_.view(piece));
                lines.push_back(lines_.prepare(replacement.position, replacement.position + goneLength, views));
            }
            lines_.swap(lines[done]);
            table_.replace(replacement.position, goneLength, replacement.coming);
        }
    } catch (...) {
        takeBack(replacements, lines, done);
        throw;
    }
}

// Takes back the first done of the replacements, last first, into the room
// made for putting them in place.
void TextModel::takeBack(const Replacements &replacements, LineChanges &lines, size_t done) noexcept
{
    while (done > 0) {
        --done;
        const Replacement &replacement = replacements[done];
        table_.replace(replacement.position, lengthOf(replacement.coming), replacement.gone);
        lines_.swap(lines[done]);
    }
}

bool TextModel::mayChange() const
{
    Q_ASSERT_X(!telling_, "TextModel", "changed by a listener while it hears of a change");
    return !telling_;
}

// Whether the history may change, or the text go whole: never in an action,
// whose edits stand on both.
bool TextModel::mayRewrite() const
{
    Q_ASSERT_X(!action_, "TextModel", "undone, redone or loaded in the middle of an action");
    return mayChange() && !action_;
}

void TextModel::setSelection(const TextSelection &selection)
{
    if (action_) {
        selection_ = selection;
        return;
    }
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
        // Put back even when a listener throws, or the model would stay closed to changes.
        const QScopedValueRollback<bool> telling(telling_, true);
        // Walked by index up to a fixed count, since a listener added meanwhile may move the
        // vector's memory.
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            if (TextListener *listener = listeners_[i])
                call(*listener);
        }
    }
    // The nulls go only when no outer tell is still walking the list.
    if (!telling_)
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), nullptr), listeners_.end());
}
