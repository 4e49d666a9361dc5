#pragma once

#include <QtGlobal>

class TextModel;

// Where Ctrl with an arrow key or Backspace and a double click find words,
// as a plain text edit finds them: a word is a run of word separators
// (ASCII punctuation such as . , ; - ( ) " '), or of other characters that
// are no spaces, so quotation marks, dashes and the ellipsis of the code
// page are part of the word they touch. A line break ends every run; a run
// is followed to its end, however long.
qsizetype nextWordStart(const TextModel &model, qsizetype position);
qsizetype previousWordStart(const TextModel &model, qsizetype position);

struct WordSpan
{
    qsizetype start = 0;
    qsizetype end = 0;
};

// The word a double click at position selects: the one it is in or just
// after; in spaces, the word before them.
WordSpan wordAt(const TextModel &model, qsizetype position);
