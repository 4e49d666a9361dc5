#pragma once

#include "text/rules/AppError.h"

#include <QString>

#include <functional>

// "kind: message" of the error that ended the call, as the error box would
// report it, or empty when the call ran to its end.
inline QString failureOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const AppError &error) {
        return QString::fromLatin1(error.kind()) + QStringLiteral(": ") + error.message();
    }
    return {};
}
