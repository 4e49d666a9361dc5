#pragma once

#include "text/find/CandidateFilter.h"
#include "text/find/FindOptions.h"
#include "text/find/FoldTable.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>

// What a find looks for: the query's characters as the code page's bytes,
// turned so by the entry rule as if typed into the text, and folded by the
// toggles' table. A query that is empty, or holds a character the code page
// lacks, matches nothing.
class FindQuery
{
public:
    // matches nothing
    FindQuery() = default;
    FindQuery(QStringView text, const FindOptions &options);

    const QString &text() const { return text_; }
    const FindOptions &options() const { return options_; }
    const FoldTable &fold() const { return FoldTable::of(options_); }

    bool matchesNothing() const { return folded_.isEmpty(); }
    // The bytes to look for, each already folded; empty when it matches nothing.
    const QByteArray &folded() const { return folded_; }
    qsizetype length() const { return folded_.size(); }
    // Where a match may start; made once for every text the query is looked for in.
    const CandidateFilter &filter() const { return *filter_; }

private:
    QString text_;
    FindOptions options_;
    QByteArray folded_;
    std::shared_ptr<const CandidateFilter> filter_ = std::make_shared<const CandidateFilter>();
};
