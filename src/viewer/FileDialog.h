#pragma once

#include <QString>

#include <optional>

// Asks the user for a file: the full path they confirmed, or nothing when
// they cancelled.
class FileDialog
{
public:
    virtual ~FileDialog() = default;
    virtual std::optional<QString> run() = 0;
};
