#pragma once

#include <QCollator>
#include <QCollatorSortKey>
#include <QString>
#include <QStringList>

#include <vector>

// Names in collation order. Insert tells whether the name landed at one
// watched place of the order of the names so far: only the names up to that
// place are kept in order as they arrive, and all of them are sorted once at
// the end, which for a large folder is far cheaper than a tree of its names.
class SortedNames
{
public:
    SortedNames(const QCollator &collator, qsizetype watchedPlace);

    // Returns true when the name landed exactly at the watched place.
    bool insert(const QString &name);

    qsizetype size() const { return qsizetype(entries_.size()); }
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

    const QCollator &collator_;
    // Qt's sort keys for the C locale ignore the collator's case setting
    bool foldCase_;
    qsizetype watchedPlace_;
    // in the order they arrived
    std::vector<Entry> entries_;
    // the first names of the order, up to and including the watched place
    std::vector<qsizetype> lowest_;
};
