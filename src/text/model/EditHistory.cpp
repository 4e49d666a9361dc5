/*
 * Folds new edits into the last undo step or starts another, and moves steps between the undo and
 * redo stacks. The work that may allocate is done on a copy, in entry and then joined for later
 * changes of the same action, and keep puts the result in place. runOpen_ tells whether the last
 * step may still take in typing or deleting.
 */
#include "text/model/EditHistory.h"

#include <algorithm>

namespace {

// Joins an edit that goes on where the last one of a step ended, so a typed
// word is one edit of a few pieces, not one edit a key.
void join(std::vector<Edit> &edits, Edit edit)
{
    Edit &last = edits.back();
    // Bytes inserted at 13 extend three bytes inserted at 10, also when those three had replaced
    // something.
    if (edit.removed.empty() && last.position + lengthOf(last.inserted) == edit.position) {
        appendPieces(last.inserted, edit.inserted);
    } else if (edit.inserted.empty() && last.inserted.empty() && edit.position + lengthOf(edit.removed) == last.position) {
        // Removing backwards: the bytes now removed lie before the earlier ones, so they go in
        // front and the lower position is kept.
        appendPieces(edit.removed, last.removed);
        last = std::move(edit);
    } else if (edit.inserted.empty() && last.inserted.empty() && edit.position == last.position) {
        appendPieces(last.removed, edit.removed);
    } else {
        edits.push_back(std::move(edit));
    }
}

} // namespace

EditHistory::Entry EditHistory::entry(std::vector<Edit> edits, EditKind kind, const TextSelection &before,
                                      const TextSelection &after)
{
    if (runOpen_ && kind != EditKind::Other && !undo_.empty() && undo_.back().kind == kind && undo_.back().after == before)
        return joined({undo_.back(), true}, std::move(edits), kind, after);
    roomForOneMore(undo_);
    return {{std::move(edits), before, after, kind}, false};
}

EditHistory::Entry EditHistory::joined(Entry entry, std::vector<Edit> edits, EditKind kind, const TextSelection &after)
{
    for (Edit &edit : edits)
        join(entry.step.edits, std::move(edit));
    if (entry.step.kind != kind)
        entry.step.kind = EditKind::Other;
    entry.step.after = after;
    return entry;
}

void EditHistory::keep(Entry &&entry) noexcept
{
    redo_.clear();
    // The kind has to be read before the step is moved from below.
    runOpen_ = entry.step.kind != EditKind::Other;
    if (entry.joinsLast)
        undo_.back() = std::move(entry.step);
    else
        undo_.push_back(std::move(entry.step));
}

void EditHistory::clear() noexcept
{
    undo_.clear();
    redo_.clear();
    runOpen_ = false;
}

void EditHistory::undo() noexcept
{
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    // Typing after an undo then starts a step of its own.
    runOpen_ = false;
}

void EditHistory::redo() noexcept
{
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    runOpen_ = false;
}

// Grows as push_back would, so that the push_back after it cannot fail.
void EditHistory::roomForOneMore(std::vector<EditStep> &steps)
{
    if (steps.size() == steps.capacity())
        steps.reserve(std::max<size_t>(16, 2 * steps.capacity()));
}
