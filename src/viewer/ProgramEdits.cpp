#include "viewer/ProgramEdits.h"

#include "text/model/TextModel.h"
#include "text/rules/FileErrors.h"
#include "text/rules/TextRules.h"

namespace {

void programEdit(TextModel &model, qsizetype from, qsizetype to, std::initializer_list<QByteArrayView> parts)
{
    const bool modified = model.modified();
    if (!model.replace(from, to, parts))
        throw EInvalidOperation();
    model.setModified(modified);
}

} // namespace

void pasteText(TextModel &model, QByteArrayView text)
{
    programEdit(model, model.selection().start(), model.selection().end(), {text});
}

// the line is entered as it is, not first copied beside its line break: an
// excerpt may be as long as a whole text
void appendLine(TextModel &model, QByteArrayView line)
{
    // the line breaks that come with the line depend only on the text's end
    const LineBreaksOfAppend breaks = lineBreaksOfAppend(model.bytes(model.size() - 1, model.size()));
    programEdit(model, model.size(), model.size(), {breaks.before, line, breaks.after});
}
