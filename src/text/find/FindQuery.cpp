#include "text/find/FindQuery.h"

#include "text/rules/CodePage.h"
#include "text/rules/EntryRule.h"

namespace {

// Whether every character of text has a byte of its own once entered: the
// entry rule's '?' for one that has none, or for a zero byte that no text
// holds, would find the question marks.
bool entersWhole(QStringView text)
{
    for (const QChar c : text) {
        if (c == QChar::Null)
            return false;
        if (c != QChar::LineSeparator && c != QChar::ParagraphSeparator && !codepage::canHold(c))
            return false;
    }
    return true;
}

} // namespace

FindQuery::FindQuery(QStringView text, const FindOptions &options)
    : text_(text.toString())
    , options_(options)
{
    if (!entersWhole(text))
        return;
    folded_ = toEnteredText(enteredBytes(text));
    const FoldTable &table = fold();
    for (char &byte : folded_)
        byte = char(table[uchar(byte)]);
    filter_ = std::make_shared<const CandidateFilter>(folded_, table.entries());
}
