/*
 * Stores each name with its sort key in arrival order, and beside them a short sorted list of
 * indices to the lowest names. That list lets insert() answer for the watched place without
 * ordering the rest, and toList() sorts everything once.
 */
#include "folder/SortedNames.h"

#include <algorithm>

SortedNames::SortedNames(const QCollator &collator, qsizetype watchedPlace)
    : collator_(collator),
      foldCase_(collator.locale().language() == QLocale::C && collator.caseSensitivity() == Qt::CaseInsensitive),
      watchedPlace_(watchedPlace)
{
}

bool SortedNames::insert(const QString &name)
{
    const qsizetype before = size();
    entries_.push_back(Entry{collator_.sortKey(foldCase_ ? name.toCaseFolded() : name), name});
    const Entry &added = entries_.back();
    const qsizetype kept = qsizetype(lowest_.size());
    // With the kept places full, a name that does not come before the last of them lands beyond
    // the watched place.
    if (kept > watchedPlace_ && !Before{}(added, entries_[lowest_.back()]))
        return false;

    // a name lands after every name that does not come after it
    const auto place = std::upper_bound(lowest_.begin(), lowest_.end(), added, [this](const Entry &entry, qsizetype other) {
        return Before{}(entry, entries_[other]);
    });
    const qsizetype position = place - lowest_.begin();
    // An index is kept, not a pointer, because a growing entries_ moves its elements.
    lowest_.insert(place, before);
    if (qsizetype(lowest_.size()) > watchedPlace_ + 1)
        lowest_.pop_back();
    // past the kept names it lands there only when they were all the names
    return position == watchedPlace_ && (position < kept || kept == before);
}

QStringList SortedNames::toList() const
{
    std::vector<const Entry *> order;
    order.reserve(entries_.size());
    for (const Entry &entry : entries_)
        order.push_back(&entry);
    std::sort(order.begin(), order.end(), [](const Entry *a, const Entry *b) { return Before{}(*a, *b); });

    QStringList list;
    list.reserve(size());
    for (const Entry *entry : order)
        list.append(entry->name);
    return list;
}
