#pragma once

#include "text/rules/AppError.h"

// A file could not be opened for reading.
class EFOpenError : public AppError
{
public:
    explicit EFOpenError(const QString &path);
    const char *kind() const override { return "EFOpenError"; }
};

// A file could not be created or emptied for writing.
class EFCreateError : public AppError
{
public:
    explicit EFCreateError(const QString &path);
    const char *kind() const override { return "EFCreateError"; }
};

// Not every byte reached the file.
class EWriteError : public AppError
{
public:
    EWriteError();
    const char *kind() const override { return "EWriteError"; }
};

// A pane was asked to hold more text than it can.
class EInvalidOperation : public AppError
{
public:
    EInvalidOperation();
    const char *kind() const override { return "EInvalidOperation"; }
};
