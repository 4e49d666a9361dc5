#pragma once

#include <QString>

#include <exception>

// The text the error box shows for an error's message: a full stop is added
// when the last character's code in the code page comes after ".".
QString errorBoxText(const QString &message);

// Shows the error that ended a command, captioned with the program's title.
void showErrorBox(const QString &message);

void showErrorBoxFor(const std::exception &error);
