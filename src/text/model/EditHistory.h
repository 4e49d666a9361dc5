#pragma once

#include "text/model/Piece.h"
#include "text/model/TextSelection.h"

#include <vector>

// How an edit joins the one before it in a single undo step: typing after
// typing, and deleting after deleting, when the caret has not moved between.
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
// bytes, so undoing the removal of a whole text costs no second text.
class EditHistory
{
public:
    void record(Edit edit, EditKind kind, const TextSelection &before, const TextSelection &after);
    // The next edit starts a step of its own.
    void endRun() { runOpen_ = false; }
    void clear();

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // The step to undo, which becomes the next one to redo.
    const EditStep &undo();
    // The step to redo, which becomes the next one to undo.
    const EditStep &redo();

private:
    std::vector<EditStep> undo_;
    std::vector<EditStep> redo_;
    bool runOpen_ = false;
};
