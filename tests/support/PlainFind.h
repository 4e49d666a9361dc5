#pragma once

#include "text/find/FoldTable.h"
#include "text/rules/CodePage.h"
#include "text/find/WordCharacter.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// A find said as plainly as it can be: the query made bytes one character at
// a time, every line break of it a CR LF, and tried at every position of the
// whole text, byte by byte through the fold table. What the finder is held
// against, in the tests and in the fuzz target.
class PlainFind
{
public:
    PlainFind(QByteArray text, const QString &query, const FindOptions &options)
        : text_(std::move(text))
        , options_(options)
    {
        const FoldTable &fold = FoldTable::of(options);
        for (qsizetype i = 0; i < query.size(); ++i) {
            const QChar c = query[i];
            if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
                needle_ += "\r\n";
                if (c == u'\r' && i + 1 < query.size() && query[i + 1] == u'\n')
                    ++i;
                continue;
            }
            if (c.isNull() || !codepage::canHold(c)) {
                needle_.clear();
                return;
            }
            needle_ += char(codepage::byteOf(c));
        }
        for (char &byte : needle_)
            byte = char(fold[uchar(byte)]);
    }

    qsizetype length() const { return needle_.size(); }

    bool matchesAt(qsizetype start) const
    {
        const FoldTable &fold = FoldTable::of(options_);
        if (needle_.isEmpty() || start < 0 || start + needle_.size() > text_.size())
            return false;
        for (qsizetype k = 0; k < needle_.size(); ++k) {
            if (fold[uchar(text_[start + k])] != uchar(needle_[k]))
                return false;
        }
        if (!options_.wholeWords)
            return true;
        const qsizetype end = start + needle_.size();
        return !(start > 0 && isWord(start - 1) && isWord(start)) && !(end < text_.size() && isWord(end - 1) && isWord(end));
    }

    // Every match, each after the one before ends, starting in [from, last].
    std::vector<qsizetype> matchesFrom(qsizetype from, qsizetype last) const
    {
        std::vector<qsizetype> starts;
        for (qsizetype start = std::max<qsizetype>(from, 0); start <= last;) {
            if (matchesAt(start)) {
                starts.push_back(start);
                start += needle_.size();
            } else {
                ++start;
            }
        }
        return starts;
    }

    std::vector<qsizetype> all() const { return matchesFrom(0, text_.size()); }

    std::optional<qsizetype> firstFrom(qsizetype from) const
    {
        for (qsizetype start = from; start < text_.size(); ++start) {
            if (matchesAt(start))
                return start;
        }
        return std::nullopt;
    }

    // The last match that ends at or before before.
    std::optional<qsizetype> lastBefore(qsizetype before) const
    {
        for (qsizetype start = before - needle_.size(); start >= 0; --start) {
            if (matchesAt(start))
                return start;
        }
        return std::nullopt;
    }

private:
    bool isWord(qsizetype at) const { return isWordCharacter(codepage::toUnicode(QByteArrayView(text_).sliced(at, 1)).at(0)); }

    QByteArray text_;
    FindOptions options_;
    QByteArray needle_;
};
