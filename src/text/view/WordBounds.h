#pragma once

#include <QChar>

class TextModel;

// The characters that words are made of.
inline bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Where Ctrl with an arrow key and a double click find words: a word is a
// run of letters and digits of the code page; a line break ends every run.
// Only the line's surrounding of the position is looked at: a run longer
// than that ends where it does.
qsizetype nextWordStart(const TextModel &model, qsizetype position);
qsizetype previousWordStart(const TextModel &model, qsizetype position);

struct WordSpan
{
    qsizetype start = 0;
    qsizetype end = 0;
};

// The word, or the run of other characters, that position is in or before;
// in spaces, the run before them if there is one.
WordSpan wordAt(const TextModel &model, qsizetype position);
