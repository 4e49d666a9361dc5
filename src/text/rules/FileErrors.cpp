/*
 * Fixes the wording of each file and capacity error in one place, so that throwers pass at most a
 * path.
 */
#include "text/rules/FileErrors.h"

EFOpenError::EFOpenError(const QString &path)
    : AppError(QStringLiteral("Cannot open file %1").arg(path))
{
}

EFCreateError::EFCreateError(const QString &path)
    : AppError(QStringLiteral("Cannot create file %1").arg(path))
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
