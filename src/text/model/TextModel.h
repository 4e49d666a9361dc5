#pragma once

#include "text/rules/PaneCapacity.h"
#include "text/model/EditHistory.h"
#include "text/model/LineIndex.h"
#include "text/model/PieceTable.h"
#include "text/model/TextListener.h"
#include "text/model/TextSelection.h"

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <vector>

// The text of a pane with no widget in sight: Windows-1250 bytes with CR LF
// line breaks, a selection, a modified flag and the user's edits to undo.
// Positions are bytes of the text, as the pane's rules count them; no zero
// byte ever enters the text, every line break is CR LF, and no position
// falls between its CR and its LF (one given there stands before the CR).
// A view and an accessibility adapter read it and hear of its changes; one
// that changes the model while it hears of a change errs, which a debug build
// stops at, and the change is refused.
// Every change is all or nothing: one that fails for want of memory throws
// std::bad_alloc and leaves the text, its lines, the history, the selection
// and the modified flag as they were. The edits of one action of the user's
// may be made one change (inOneStep).
class TextModel
{
public:
    // As any pane holds at most: so a line's length in bytes also fits the
    // line index. A model may be made to hold fewer.
    explicit TextModel(qint64 mostCharacters = mostPaneCharacters) : mostCharacters_(mostCharacters) {}
    TextModel(const TextModel &) = delete;
    TextModel &operator=(const TextModel &) = delete;

    // Replaces the whole text with text, shared and not copied when it is a
    // pane's text already (the load rule gives that); any other bytes enter
    // as typed ones do. Nothing selected, the caret at 0, the modified flag
    // lowered and nothing to undo. Throws EInvalidOperation, changing
    // nothing, when the text has more than mostCharacters().
    void load(QByteArray text);
    // The same for a pane's text whose lines are indexed already, as a scan
    // of a file's bytes indexes them while they are read.
    void load(QByteArray paneText, LineIndex lines);

    qint64 mostCharacters() const { return mostCharacters_; }
    qsizetype size() const { return table_.size(); }
    bool isEmpty() const { return size() == 0; }
    QByteArray bytes(qsizetype from, qsizetype to) const;
    QByteArray wholeText() const { return bytes(0, size()); }
    // Hands the whole text to chunks in order, as the pieces lie in memory.
    void write(const Chunks &chunks) const { table_.forEachChunk(0, size(), chunks); }

    // A line past either end is taken as the first or the last one.
    qsizetype lineCount() const { return lines_.lineCount(); }
    qsizetype lineStart(qsizetype line) const { return lines_.lineStart(existingLine(line)); }
    // without its line break
    qsizetype lineLength(qsizetype line) const { return lines_.lineLength(existingLine(line)); }
    // where the line's break stands, or the text's end after the last line
    qsizetype lineEnd(qsizetype line) const { return lineStart(line) + lineLength(line); }
    qsizetype lineOf(qsizetype position) const { return lines_.lineOf(atBoundary(position)); }

    // A line weighs as many units of bytesPerWeight as its bytes fill, at
    // least one; every line weighs one until a view sets the unit it
    // estimates the rows of lines not laid out by. The unit stays over loads.
    qsizetype bytesPerWeight() const { return lines_.bytesPerWeight(); }
    void setBytesPerWeight(qsizetype bytes) { lines_.setBytesPerWeight(bytes); }
    qsizetype weightInAll() const { return lines_.weightInAll(); }
    qsizetype weightBefore(qsizetype line) const { return lines_.weightBefore(existingLine(line)); }

    // Offsets in characters for accessibility, where a line break is one.
    qsizetype characterCount() const { return characterOf(size()); }
    qsizetype characterOf(qsizetype position) const { return lines_.characterOf(atBoundary(position)); }
    qsizetype positionOfCharacter(qsizetype character) const { return lines_.positionOf(character); }

    // The position one character on or back: a line break is passed whole.
    qsizetype nextPosition(qsizetype position) const;
    qsizetype previousPosition(qsizetype position) const;

    const TextSelection &selection() const { return selection_; }
    QByteArray selectedText() const { return bytes(selection_.start(), selection_.end()); }
    // The selected text as it is now, for as long as the snapshot lives: a
    // short selection costs its own bytes, a long one of a text as loaded a
    // few bytes however much is selected.
    TextSnapshot selectedSnapshot() const { return table_.snapshot(selection_.start(), selection_.end() - selection_.start()); }
    void select(TextSelection selection);
    // The whole text as it is now, for as long as the snapshot lives: what a
    // search off the window's thread reads.
    TextSnapshot snapshot() const { return table_.snapshot(0, size()); }
    // [from, to) of it: what the viewer marks in the rows it paints.
    TextSnapshot snapshot(qsizetype from, qsizetype to) const { return table_.snapshot(from, to - from); }

    bool modified() const { return modified_; }
    // The program's own say, as a load keeps what the user changed before.
    void setModified(bool modified) { modified_ = modified; }

    // Moves on at every change of the text, a load's, an edit's, an undo's,
    // and never comes back: who noted it knows whether the text has changed
    // since, where the modified flag stays raised.
    quint64 revision() const { return revision_; }

    // The user's edit: bytes, as they enter the text, in place of [from, to),
    // with the caret after them. Returns false, changing nothing, when the
    // text would pass mostCharacters().
    bool replace(qsizetype from, qsizetype to, QByteArrayView bytes, EditKind kind = EditKind::Other)
    {
        return replace(from, to, {bytes}, kind);
    }
    // The same with the bytes in parts, one after another. Parts that are a
    // pane's text already enter as they are, each copied once into the text
    // and never first into one array with the others; so none may lie in
    // this model's own text, which the first part's entry may move.
    bool replace(qsizetype from, qsizetype to, std::initializer_list<QByteArrayView> parts,
                 EditKind kind = EditKind::Other);
    bool replaceSelection(QByteArrayView bytes, EditKind kind = EditKind::Other);
    // The user's move of the selected bytes to position, outside them, as
    // one edit that leaves them selected there, the caret after them.
    // Returns false, changing nothing, when nothing is selected or position
    // lies in the selection.
    bool moveSelection(qsizetype position);

    // Runs edits, which edit this model, as one action of the user's, as a
    // plain text edit's edit block does: the listeners hear of what it
    // changes once, when it is over, as one change of the text and one of
    // the selection, and its edits are one step to undo, which joins the
    // step before as its first edit alone would. Inside it every edit and
    // query of the text and the selection acts at once; the history, the
    // modified flag and the revision change at its end. When edits throws,
    // the model is as it was before it; an edit in it that fails for want of
    // memory changes nothing, as any other. Inside one, inOneStep only runs
    // edits, and undo, redo and load err as from a listener. The listeners
    // hear of its edits only at its end: nothing after one may run an event
    // loop, in which a view would paint a text it has not heard of.
    template <typename Edits>
    auto inOneStep(Edits &&edits) -> decltype(edits());

    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    // Each brings back the text and the selection as they were around the
    // step, and raises the modified flag.
    void undo();
    void redo();

    // A listener may be added or removed while listeners hear of a change:
    // one added hears of the next change.
    void addListener(TextListener *listener) { listeners_.push_back(listener); }
    void removeListener(TextListener *listener);

private:
    qsizetype atBoundary(qsizetype position) const;
    qsizetype existingLine(qsizetype line) const { return std::clamp<qsizetype>(line, 0, lineCount() - 1); }
    // At position, the pieces gone give way to the pieces coming.
    struct Replacement
    {
        qsizetype position;
        const Pieces &gone;
        const Pieces &coming;
    };
    using Replacements = std::vector<Replacement>;
    // The line index's changes for replacements, one each, each made ready
    // for the index as it is when its replacement is put in place.
    using LineChanges = std::vector<LineIndex::Change>;
    static void toUndo(const std::vector<Edit> &edits, Replacements &replacements);
    static void toRedo(const std::vector<Edit> &edits, Replacements &replacements);
    void edit(std::vector<Edit> edits, EditKind kind, const TextSelection &after);
    void addToAction(std::vector<Edit> edits, const Replacements &replacements, EditKind kind, const TextSelection &after);
    // Undoes (back) or redoes the next step, its room in the history made.
    void retrace(bool back);
    void beginAction() noexcept;
    void endAction();
    void abandonAction() noexcept;
    template <typename Record>
    void takePlace(const Replacements &replacements, LineChanges &lines, Record record, TextSelection selection);
    static qsizetype piecesOf(const Replacements &replacements);
    void makeRoom(const Replacements &replacements);
    TextChange changeOf(const Replacements &replacements) const;
    void putInPlace(const Replacements &replacements, LineChanges &lines);
    void takeBack(const Replacements &replacements, LineChanges &lines, size_t done) noexcept;
    bool mayChange() const;
    bool mayRewrite() const;
    void setSelection(const TextSelection &selection);
    template <typename Call>
    void tell(Call call);

    qint64 mostCharacters_;
    PieceTable table_;
    LineIndex lines_;
    EditHistory history_;
    TextSelection selection_;
    bool modified_ = false;
    quint64 revision_ = 0;
    // a listener removed while they hear is left as null until they are done
    std::vector<TextListener *> listeners_;
    bool telling_ = false;

    // The action that inOneStep runs: its edits in place, untold.
    struct Action
    {
        explicit Action(const TextSelection &before) : selection(before) {}

        // as it was when the action began
        TextSelection selection;
        // in the order they were made
        std::vector<Edit> edits;
        // in place, each holding what it replaced
        LineChanges lines;
        std::optional<EditHistory::Entry> entry;
        // the table's room for the pieces that they bring and take, counted
        // twice: to take them back and put them in place again at the end
        qsizetype pieces = 0;
        // room for one for each edit
        Replacements replacements;
    };
    std::optional<Action> action_;
};

template <typename Edits>
auto TextModel::inOneStep(Edits &&edits) -> decltype(edits())
{
    if (action_)
        return edits();
    beginAction();
    try {
        if constexpr (std::is_void_v<decltype(edits())>) {
            edits();
            endAction();
        } else {
            auto result = edits();
            endAction();
            return result;
        }
    } catch (...) {
        abandonAction();
        throw;
    }
}
