#include "text/view/WordBounds.h"

#include "text/model/TextModel.h"
#include "text/view/LineSurrounding.h"

#include <QString>

namespace {

enum class Kind { Word, Space, Other };

Kind kindOf(QChar c)
{
    if (isWordCharacter(c))
        return Kind::Word;
    return c.isSpace() ? Kind::Space : Kind::Other;
}

// The line around position as characters, and where position stands in it:
// at either end of the text only at the line's own ends.
struct LineText
{
    qsizetype start;
    QString text;
    qsizetype at;
};

LineText lineTextOf(const TextModel &model, qsizetype position)
{
    LineSurrounding surrounding = LineSurrounding::around(model, position);
    return {surrounding.start, std::move(surrounding.text), position - surrounding.start};
}

} // namespace

qsizetype nextWordStart(const TextModel &model, qsizetype position)
{
    const LineText line = lineTextOf(model, position);
    qsizetype at = line.at;
    if (at == line.text.size())
        return model.nextPosition(position);
    const Kind first = kindOf(line.text[at]);
    if (first != Kind::Space) {
        while (at < line.text.size() && kindOf(line.text[at]) == first)
            ++at;
    }
    while (at < line.text.size() && kindOf(line.text[at]) == Kind::Space)
        ++at;
    return line.start + at;
}

qsizetype previousWordStart(const TextModel &model, qsizetype position)
{
    const LineText line = lineTextOf(model, position);
    qsizetype at = line.at;
    if (at == 0)
        return model.previousPosition(position);
    while (at > 0 && kindOf(line.text[at - 1]) == Kind::Space)
        --at;
    if (at > 0) {
        const Kind last = kindOf(line.text[at - 1]);
        while (at > 0 && kindOf(line.text[at - 1]) == last)
            --at;
    }
    return line.start + at;
}

WordSpan wordAt(const TextModel &model, qsizetype position)
{
    const LineText line = lineTextOf(model, position);
    if (line.text.isEmpty())
        return {position, position};
    qsizetype at = std::min(line.at, line.text.size() - 1);
    // in spaces, the run before them, as a plain text edit takes a double click there
    qsizetype before = at;
    while (before > 0 && kindOf(line.text[before]) == Kind::Space)
        --before;
    if (kindOf(line.text[before]) != Kind::Space)
        at = before;
    const Kind kind = kindOf(line.text[at]);
    qsizetype start = at;
    qsizetype end = at;
    while (start > 0 && kindOf(line.text[start - 1]) == kind)
        --start;
    while (end < line.text.size() && kindOf(line.text[end]) == kind)
        ++end;
    return {line.start + start, line.start + end};
}
