/*
 * Keeps a UTF-8 copy, so what() can return a lasting pointer.
 */
#include "text/rules/AppError.h"

AppError::AppError(QString message)
    : message_(std::move(message)), utf8_(message_.toUtf8())
{
}
