#include "folder/SortedNames.h"

SortedNames::SortedNames(const QCollator &collator, qsizetype watchedPlace)
    : collator_(collator), watchedPlace_(watchedPlace)
{
}

bool SortedNames::insert(const QString &name)
{
    const Set::iterator inserted = names_.insert(Entry{collator_.sortKey(name), name});
    if (!beforeWatched_) {
        if (size() == watchedPlace_ + 1) {
            beforeWatched_ = std::prev(names_.end(), 2);
            return inserted == std::prev(names_.end());
        }
        return false;
    }
    if (std::next(*beforeWatched_) == inserted)
        return true;
    if (Before{}(*inserted, **beforeWatched_))
        beforeWatched_ = std::prev(*beforeWatched_);
    return false;
}

QStringList SortedNames::toList() const
{
    QStringList list;
    list.reserve(size());
    for (const Entry &entry : names_)
        list.append(entry.name);
    return list;
}
