#include "text/find/FoldTable.h"

#include "text/rules/CodePage.h"

#include <QString>

namespace {

// Letters whose mark Unicode does not give as a decomposition, because the
// stroke is drawn through the letter rather than added to it: each is the
// letter a reader sees under the stroke.
struct StrokedLetter
{
    char16_t letter;
    char16_t base;
};
constexpr StrokedLetter strokedLetters[] = {
    {u'ł', u'l'}, // Polish ł, written for l where a keyboard lacks it
    {u'Ł', u'L'},
    {u'đ', u'd'}, // Croatian and Serbian đ, written for d the same way
    {u'Đ', u'D'},
};

QChar withoutMarks(QChar c)
{
    for (const StrokedLetter &stroked : strokedLetters) {
        if (c == QChar(stroked.letter))
            return QChar(stroked.base);
    }
    // only a canonical decomposition is the letter with marks on it: a
    // compatibility one (the ellipsis as three dots) is another character
    while (c.decompositionTag() == QChar::Canonical)
        c = c.decomposition().at(0);
    return c;
}

} // namespace

const FoldTable &FoldTable::of(const FindOptions &options)
{
    static const FoldTable tables[2][2] = {{FoldTable(false, false), FoldTable(false, true)},
                                           {FoldTable(true, false), FoldTable(true, true)}};
    return tables[options.matchCase][options.matchMarks];
}

FoldTable::FoldTable(bool matchCase, bool matchMarks)
{
    for (int byte = 0; byte < 256; ++byte) {
        const char asChar = char(byte);
        QChar c = codepage::toUnicode(QByteArrayView(&asChar, 1)).at(0);
        // a folded character the code page lacks leaves the byte as it is
        if (!matchCase && codepage::canHold(c.toCaseFolded()))
            c = c.toCaseFolded();
        if (!matchMarks && codepage::canHold(withoutMarks(c)))
            c = withoutMarks(c);
        folded_[byte] = uchar(codepage::byteOf(c));
    }
}
