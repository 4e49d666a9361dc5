#pragma once

#include "text/model/Piece.h"
#include "text/model/TextSelection.h"

#include <vector>

// How an edit joins the one before it in a single undo step: typing after
// typing, and deleting after deleting, where the last one left the caret,
// as a plain text edit joins them (the caret may have moved and come back).
enum class EditKind { Typing, Deleting, Other };

// At position, the removed pieces gave way to the inserted ones.
struct Edit
{
    qsizetype position = 0;
    Pieces removed;
    Pieces inserted;
};

// What one undo takes back: its edits in reverse order, then the selection
// as it was before.
struct EditStep
{
    std::vector<Edit> edits;
    TextSelection before;
    TextSelection after;
    EditKind kind = EditKind::Other;
};

// The user's edits, to undo and redo. Edits hold pieces, never copies of
// bytes, so undoing the removal of a whole text costs no second text. What
// may fail for want of memory comes first (entry, roomToUndo, roomToRedo),
// so that the history changes only by steps that cannot fail.
class EditHistory
{
public:
    // An edit as the history is to keep it: the last step with the edit
    // joined to it, or a step of its own.
    struct Entry
    {
        EditStep step;
        bool joinsLast = false;
    };

    // The edits of one change, one after another, as the history is to keep
    // them: joined to the last step, or a step of their own.
    Entry entry(std::vector<Edit> edits, EditKind kind, const TextSelection &before, const TextSelection &after);
    // The entry with the edits of a later change of the same action joined
    // to it; its kind stays only when theirs is the same.
    static Entry joined(Entry entry, std::vector<Edit> edits, EditKind kind, const TextSelection &after);
    void keep(Entry &&entry) noexcept;
    void clear() noexcept;

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    const EditStep &nextUndo() const { return undo_.back(); }
    const EditStep &nextRedo() const { return redo_.back(); }
    void roomToUndo() { roomForOneMore(redo_); }
    void roomToRedo() { roomForOneMore(undo_); }
    // The step undone becomes the next one to redo, after roomToUndo.
    void undo() noexcept;
    // The step redone becomes the next one to undo, after roomToRedo.
    void redo() noexcept;

private:
    static void roomForOneMore(std::vector<EditStep> &steps);

    std::vector<EditStep> undo_;
    std::vector<EditStep> redo_;
    bool runOpen_ = false;
};
