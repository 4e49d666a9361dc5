/*
 * Gives each error its fixed message; the two errors that carry a path pass it through
 * filename::shown, so a name that is not UTF-8 reads as text.
 */
#include "text/rules/FileErrors.h"

#include "text/rules/FileName.h"

EFOpenError::EFOpenError(const QString &path)
    : AppError(QStringLiteral("Cannot open file %1").arg(filename::shown(path)))
{
}

EFCreateError::EFCreateError(const QString &path)
    : AppError(QStringLiteral("Cannot create file %1").arg(filename::shown(path)))
{
}

EWriteError::EWriteError()
    : AppError(QStringLiteral("Stream write error"))
{
}

EInvalidOperation::EInvalidOperation()
    : AppError(QStringLiteral("Text exceeds memo capacity"))
{
}
