/*
 * Puts the program's own text into a model through the same replace as the user's edits, so it can
 * be undone like them, and then sets back the modified flag that replace raised.
 */
#include "text/model/ProgramEdits.h"

#include "text/rules/FileErrors.h"
#include "text/rules/TextRules.h"
#include "text/model/TextModel.h"

namespace {

void programEdit(TextModel &model, qsizetype from, qsizetype to, QByteArrayView bytes)
{
    const bool modified = model.modified();
    if (!model.replace(from, to, bytes))
        throw EInvalidOperation();
    model.setModified(modified);
}

} // namespace

void pasteText(TextModel &model, QByteArrayView text)
{
    programEdit(model, model.selection().start(), model.selection().end(), text);
}

void appendLine(TextModel &model, QByteArrayView line)
{
    // the line breaks that come with the line depend only on the text's end
    const QByteArray lastByte = model.bytes(model.size() - 1, model.size());
    const QByteArray appended = withLineAppended(lastByte, line);
    // The last byte is cut off again, as the model holds it already; an empty text has none to
    // cut.
    programEdit(model, model.size(), model.size(), QByteArrayView(appended).sliced(lastByte.size()));
}
