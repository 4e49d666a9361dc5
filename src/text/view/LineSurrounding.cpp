#include "text/view/LineSurrounding.h"

#include "text/CodePage.h"
#include "text/model/TextModel.h"

LineSurrounding LineSurrounding::around(const TextModel &model, qsizetype position)
{
    const qsizetype line = model.lineOf(position);
    const qsizetype lineStart = model.lineStart(line);
    const qsizetype start = std::max(lineStart, position - reach);
    const qsizetype end = std::min(lineStart + model.lineLength(line), position + reach);
    return {start, codepage::toUnicode(model.bytes(start, end))};
}
