/*
 * Collects names and their sort keys in shared buffers, with entries that point into them by
 * offset. A short ordered list of entry indexes holds the lowest names, so an insert can tell its
 * place without ordering the rest. One sort at the end settles the full order and drops the keys
 * that comparisons read, so every insert must come before it.
 */
#include "folder/SortedNames.h"

#include "text/rules/FileName.h"

#include <algorithm>
#include <cstring>

SortedNames::SortedNames(const NameCollator &collator, qsizetype watchedPlace)
    : collator_(&collator), watchedPlace_(watchedPlace)
{
}

bool SortedNames::insert(QStringView name)
{
    const qsizetype before = size();
    // Both offsets are taken before the appends; unlike pointers, they stay valid when the buffers
    // grow.
    Entry added{0, keys_.size(), 0, names_.size(), name.size()};
    names_ += name;
    if (filename::hasForeignPart(name))
        collator_->appendKey(filename::shown(name), keys_);
    else
        collator_->appendKey(name, keys_);
    added.keyLength = keys_.size() - added.keyAt;
    // A shorter key is filled up with zero bytes: 2A 2C becomes 0x2A2C000000000000.
    for (qsizetype i = 0; i < 8; ++i)
        added.prefix = added.prefix << 8 | (i < added.keyLength ? uchar(keys_[added.keyAt + i]) : 0);
    entries_.push_back(added);

    const qsizetype kept = qsizetype(lowest_.size());
    if (kept > watchedPlace_ && !this->before(added, entries_[size_t(lowest_.back())]))
        return false;
    // a name lands after every name that does not come after it
    const auto place = std::upper_bound(lowest_.begin(), lowest_.end(), added, [this](const Entry &entry, qsizetype other) {
        return this->before(entry, entries_[size_t(other)]);
    });
    const qsizetype position = place - lowest_.begin();
    lowest_.insert(place, before);
    // With watched place 2, a fourth index is dropped again.
    if (qsizetype(lowest_.size()) > watchedPlace_ + 1)
        lowest_.pop_back();
    // past the kept names it lands there only when they were all the names
    return position == watchedPlace_ && (position < kept || kept == before);
}

void SortedNames::sort()
{
    std::sort(entries_.begin(), entries_.end(), [this](const Entry &a, const Entry &b) { return before(a, b); });
    // Keys serve only comparisons, and the kept indexes meant places in arrival order.
    keys_ = QByteArray();
    lowest_ = {};
}

QStringList SortedNames::toList() const
{
    QStringList list;
    list.reserve(size());
    for (const Entry &entry : entries_)
        list.append(nameOf(entry).toString());
    return list;
}

bool SortedNames::before(const Entry &a, const Entry &b) const
{
    if (a.prefix != b.prefix)
        return a.prefix < b.prefix;
    const int order = std::memcmp(keys_.constData() + a.keyAt, keys_.constData() + b.keyAt,
                                  size_t(std::min(a.keyLength, b.keyLength)));
    // When one key begins the other, the shorter goes first.
    if (order != 0 || a.keyLength != b.keyLength)
        return order != 0 ? order < 0 : a.keyLength < b.keyLength;
    // names that collate alike still both stay, in a fixed order
    return nameOf(a) < nameOf(b);
}
