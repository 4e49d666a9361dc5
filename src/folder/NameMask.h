#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// File name patterns separated by ";": "*" stands for any run of characters,
// "?" for any one character, and letter case is ignored.
class NameMask
{
public:
    explicit NameMask(const QString &mask);

    const QStringList &patterns() const { return patterns_; }

    static bool matches(QStringView pattern, QStringView name);

private:
    QStringList patterns_;
};
