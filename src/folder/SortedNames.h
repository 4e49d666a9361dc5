#pragma once

#include "folder/NameCollator.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// Names in collation order of what the user reads (filename::shown). Insert
// tells whether the name landed at one watched place of the order of the
// names so far: only the names up to that place are kept in order as they
// arrive, and all of them are sorted once at the end, which for a large
// folder is far cheaper than a tree of its names. The names and their keys
// lie in one buffer each, so a name costs no allocation of its own.
class SortedNames
{
public:
    SortedNames(const NameCollator &collator, qsizetype watchedPlace);

    // Returns true when the name landed exactly at the watched place.
    bool insert(QStringView name);

    // Puts the names in order; insert no more after.
    void sort();

    qsizetype size() const { return qsizetype(entries_.size()); }
    // The name at position, once sorted.
    QStringView at(qsizetype position) const { return nameOf(entries_[size_t(position)]); }
    QStringList toList() const;

private:
    struct Entry
    {
        // the key's first eight bytes, as a number that compares as they do
        quint64 prefix;
        qsizetype keyAt;
        qsizetype keyLength;
        qsizetype nameAt;
        qsizetype nameLength;
    };

    bool before(const Entry &a, const Entry &b) const;
    QStringView nameOf(const Entry &entry) const { return QStringView(names_).sliced(entry.nameAt, entry.nameLength); }

    const NameCollator *collator_;
    qsizetype watchedPlace_;
    QString names_;
    QByteArray keys_;
    // in the order they arrived until sorted
    std::vector<Entry> entries_;
    // the first names of the order, up to and including the watched place
    std::vector<qsizetype> lowest_;
};
