#include "text/model/EditHistory.h"

namespace {

// Joins an edit that goes on where the last one of a step ended, so a typed
// word is one edit of a few pieces, not one edit a key.
void join(std::vector<Edit> &edits, Edit edit)
{
    Edit &last = edits.back();
    if (edit.removed.empty() && last.position + lengthOf(last.inserted) == edit.position) {
        appendPieces(last.inserted, edit.inserted);
    } else if (edit.inserted.empty() && last.inserted.empty() && edit.position + lengthOf(edit.removed) == last.position) {
        appendPieces(edit.removed, last.removed);
        last = std::move(edit);
    } else if (edit.inserted.empty() && last.inserted.empty() && edit.position == last.position) {
        appendPieces(last.removed, edit.removed);
    } else {
        edits.push_back(std::move(edit));
    }
}

} // namespace

void EditHistory::record(Edit edit, EditKind kind, const TextSelection &before, const TextSelection &after)
{
    redo_.clear();
    if (runOpen_ && kind != EditKind::Other && !undo_.empty() && undo_.back().kind == kind && undo_.back().after == before) {
        join(undo_.back().edits, std::move(edit));
        undo_.back().after = after;
    } else {
        undo_.push_back({{std::move(edit)}, before, after, kind});
    }
    runOpen_ = kind != EditKind::Other;
}

void EditHistory::clear()
{
    undo_.clear();
    redo_.clear();
    runOpen_ = false;
}

const EditStep &EditHistory::undo()
{
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    runOpen_ = false;
    return redo_.back();
}

const EditStep &EditHistory::redo()
{
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    runOpen_ = false;
    return undo_.back();
}
