#pragma once

#include <QByteArray>
#include <QLocale>
#include <QStringView>

struct UCollator;

// The user's alphabetical order of names, without regard to letter case, as
// sort keys: byte strings that compare as the names do. ICU's own, the
// collation under QCollator, since a QCollatorSortKey costs two allocations
// a name and hides its bytes, so a large folder spends more on those than
// on collating.
class NameCollator
{
public:
    explicit NameCollator(const QLocale &locale);
    ~NameCollator();
    NameCollator(const NameCollator &) = delete;
    NameCollator &operator=(const NameCollator &) = delete;

    // Appends the name's sort key to keys.
    void appendKey(QStringView name, QByteArray &keys) const;

private:
    // none for the C locale, whose order is that of the characters' codes
    UCollator *collator_ = nullptr;
};
