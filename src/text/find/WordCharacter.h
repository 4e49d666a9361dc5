#pragma once

#include <QChar>

// What a whole-word match may neither start nor end inside: letters, digits
// and the underscore, as whole words are found in any editor's find. The
// viewer's word keys count quotation marks and dashes into the word they
// touch, which would leave no whole word "żółw" in „żółw”.
inline bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}
