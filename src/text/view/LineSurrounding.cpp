#include "text/view/LineSurrounding.h"

#include "text/rules/CodePage.h"
#include "text/model/TextModel.h"

qsizetype LineSurrounding::startAround(const TextModel &model, qsizetype position)
{
    return std::max(model.lineStart(model.lineOf(position)), position - reach);
}

LineSurrounding LineSurrounding::around(const TextModel &model, qsizetype position)
{
    const qsizetype line = model.lineOf(position);
    const qsizetype start = startAround(model, position);
    const qsizetype end = std::min(model.lineEnd(line), position + reach);
    return {start, codepage::toUnicode(model.bytes(start, end))};
}
