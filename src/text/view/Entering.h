#pragma once

#include <new>

// An insertion the model refuses, the text at its most characters already,
// is heard, not silently lost.
void beepUnless(bool done);

// Runs an edit the user asked of a pane and gives its result. Every change
// of the model is all or nothing, so one whose memory is not to be had
// changed nothing: it is heard, the edits made so far stay to be saved, and
// failed is the result.
template <typename Edit>
auto editOrBeep(Edit &&edit, decltype(edit()) failed) noexcept -> decltype(edit())
{
    try {
        return edit();
    } catch (const std::bad_alloc &) {
        beepUnless(false);
        return failed;
    }
}
