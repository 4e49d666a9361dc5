#pragma once

#include <QString>

#include <optional>

// Asks the user for a file: the full path they confirmed, or nothing when
// they cancelled.
class FileDialog
{
public:
    virtual ~FileDialog() = default;

    // Opens in startFolder, unless the dialog remembers a file of its own.
    virtual std::optional<QString> run(const QString &startFolder) = 0;
};
