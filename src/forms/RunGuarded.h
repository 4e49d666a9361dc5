#pragma once

#include "forms/ErrorBox.h"

#include <QString>

#include <exception>

// Runs an event's command. An error that ends it is shown in the error box
// above the window and goes no further, so no exception ever crosses Qt's
// event loop.
template <typename Command>
void runGuarded(Command &&command, const QWidget *window) noexcept
{
    try {
        command();
    } catch (const std::exception &error) {
        showErrorBoxFor(error, window);
    } catch (...) {
        showErrorBox(QStringLiteral("Unknown error"), window);
    }
}
