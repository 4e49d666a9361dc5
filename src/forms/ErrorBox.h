#pragma once

#include <QString>

#include <exception>

class QWidget;

// The text the error box shows for an error's message: a full stop is added
// when the last character's code in the code page comes after ".".
QString errorBoxText(const QString &message);

// Shows the error that ended a command, captioned with the program's title,
// above the window it belongs to.
void showErrorBox(const QString &message, const QWidget *window);

void showErrorBoxFor(const std::exception &error, const QWidget *window);
