#pragma once

#include "text/model/TextListener.h"
#include "text/model/TextSelection.h"

#include <QString>

class TextView;

// Tells a screen reader, as a plain text edit does, of each change of a text
// view's text, each move of its caret and each change of what it selects,
// in characters, where a line break counts as one. Where a plain text edit
// tells of removed text in blanks, this tells the text itself, so that a
// screen reader says the letter that Backspace took.
class PaneEvents
{
public:
    // The most characters a screen reader is told of, or answered, at once:
    // 3 MiB in UTF-8 at the most, far below the 128 MiB that one D-Bus
    // message can carry, and made in a few milliseconds. A change of more,
    // as the load of a big file, is told of with no text.
    static constexpr qsizetype mostTold = 1 << 20;

    explicit PaneEvents(TextView &view);

    void textChanging(const TextChange &change);
    void textChanged(const TextChange &change);
    void selectionChanged();

private:
    TextView &view_;
    // as told last, to count the characters a change removed and to tell
    // only of what moved
    qsizetype characters_ = 0;
    TextSelection selection_;
    // what the coming change removes, read while it is still there
    TextChange coming_;
    QString removedText_;
};
