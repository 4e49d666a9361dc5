#pragma once

#include <QCollator>
#include <QCollatorSortKey>
#include <QString>
#include <QStringList>

#include <optional>
#include <set>

// Names kept in collation order as they arrive. Insert tells whether the name
// landed at one watched place of the order, in constant extra time per name,
// so a large folder can be sorted as it is read.
class SortedNames
{
public:
    SortedNames(const QCollator &collator, qsizetype watchedPlace);

    // Returns true when the name landed exactly at the watched place.
    bool insert(const QString &name);

    qsizetype size() const { return qsizetype(names_.size()); }
    QStringList toList() const;

private:
    struct Entry
    {
        QCollatorSortKey key;
        QString name;
    };
    struct Before
    {
        bool operator()(const Entry &a, const Entry &b) const
        {
            const int order = a.key.compare(b.key);
            // names that collate alike still both stay, in a fixed order
            return order != 0 ? order < 0 : a.name < b.name;
        }
    };
    using Set = std::multiset<Entry, Before>;

    const QCollator &collator_;
    qsizetype watchedPlace_;
    Set names_;
    // the entry just before the watched place, once there is one
    std::optional<Set::iterator> beforeWatched_;
};
