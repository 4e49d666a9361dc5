#pragma once

#include <QString>

#include <exception>

// The text the error box shows for an error's message: a full stop is added
// when the last character's code in the code page comes after ".".
QString errorBoxText(const QString &message);

// Shows the error that ended a command, captioned with the program's title.
void showErrorBox(const QString &message);

void showErrorBoxFor(const std::exception &error);

// Runs an event's command. An error that ends it is shown in the error box
// and goes no further, so no exception ever crosses Qt's event loop.
template <typename Command>
void runGuarded(Command &&command) noexcept
{
    try {
        command();
    } catch (const std::exception &error) {
        showErrorBoxFor(error);
    } catch (...) {
        showErrorBox(QStringLiteral("Unknown error"));
    }
}
