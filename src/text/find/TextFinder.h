#pragma once

#include "text/find/FindQuery.h"
#include "text/find/SnapshotBytes.h"
#include "text/model/TextSnapshot.h"

#include <QtGlobal>

#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

// A match's bytes: [start, end) of the text searched.
struct FindMatch
{
    qsizetype start = 0;
    qsizetype end = 0;

    friend bool operator==(const FindMatch &, const FindMatch &) = default;
};

// A match found by going on from a position, and whether the search went
// past the text's end (or its start, going back) to reach it.
struct FoundMatch
{
    FindMatch match;
    bool wrapped = false;

    friend bool operator==(const FoundMatch &, const FoundMatch &) = default;
};

// The matches of a whole text, as a search from its start meets them, each
// after the one before ends; and how many of them start before a mark.
struct FindCount
{
    qsizetype total = 0;
    qsizetype before = 0;

    friend bool operator==(const FindCount &, const FindCount &) = default;
};

// Finds a query in a snapshot of a text, the bytes of its parts as they lie
// in memory: a match may span parts. Since the query is entered text, it
// neither starts with the LF nor ends with the CR of a line break, so no
// match starts or ends between the two.
// Every search may be asked to stop: it looks at the token between stretches
// of about a megabyte, and then gives what it has found so far, or nothing
// (the caller's token tells the two apart). A finder is a value: copies
// share the text's buffers, and each may be searched on any thread.
class TextFinder
{
public:
    // about how many bytes are searched between two looks at the stop token
    static constexpr qsizetype stretchBytes = qsizetype(1) << 20;

    TextFinder() = default;
    TextFinder(TextSnapshot text, FindQuery query);

    const TextSnapshot &text() const { return bytes_.text(); }
    const SnapshotBytes &bytes() const { return bytes_; }
    const FindQuery &query() const { return query_; }
    qsizetype size() const { return bytes_.size(); }

    // The match of [from, to) that starts first, or last.
    std::optional<FindMatch> firstIn(qsizetype from, qsizetype to, const std::stop_token &stop = {}) const;
    std::optional<FindMatch> lastIn(qsizetype from, qsizetype to, const std::stop_token &stop = {}) const;

    // The first match that starts at or after from, else the first of the text.
    std::optional<FoundMatch> next(qsizetype from, const std::stop_token &stop = {}) const;
    // The last match that ends at or before before, else the last of the text.
    std::optional<FoundMatch> previous(qsizetype before, const std::stop_token &stop = {}) const;

    // Nothing when it is stopped.
    std::optional<FindCount> count(qsizetype mark, const std::stop_token &stop = {}) const;

    // The matches that overlap [from, to): those of a few rows to highlight.
    std::vector<FindMatch> matchesIn(qsizetype from, qsizetype to, const std::stop_token &stop = {}) const;
    // The same handed to onMatch in order, until it returns false. False
    // when stopped.
    bool forEachIn(qsizetype from, qsizetype to, const std::function<bool(const FindMatch &)> &onMatch,
                   const std::stop_token &stop = {}) const;

private:
    struct Window;
    class Scan;

    SnapshotBytes bytes_;
    FindQuery query_;
};
