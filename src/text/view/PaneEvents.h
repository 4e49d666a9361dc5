#pragma once

#include "text/model/TextSelection.h"

struct TextChange;
class TextView;

// Tells a screen reader, as a plain text edit does, of each change of a text
// view's text, each move of its caret and each change of what it selects,
// in characters, where a line break counts as one.
class PaneEvents
{
public:
    explicit PaneEvents(TextView &view);

    void textChanged(const TextChange &change);
    void selectionChanged();

private:
    TextView &view_;
    // as told last, to count the characters a change removed and to tell
    // only of what moved
    qsizetype characters_ = 0;
    TextSelection selection_;
};
