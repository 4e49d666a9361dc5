#pragma once

#include <QByteArrayView>

class TextModel;

// What the program itself puts into a pane's text, each as one edit of its
// model that leaves the caret after it. Only the user's edits raise the
// modified flag: these leave it as it was. Each throws EInvalidOperation,
// changing nothing, when the text would have more characters than the model
// holds.

// Puts text in place of the selection.
void pasteText(TextModel &model, QByteArrayView text);

// Adds line as the new last line, by the rule of an excerpt appended to a file.
void appendLine(TextModel &model, QByteArrayView line);
