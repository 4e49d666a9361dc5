#pragma once

#include <QByteArray>

#include <filesystem>

// Puts a base's text into text as the viewer loads it: every line break made
// CR LF and the text cut at its first zero byte. text's memory is reused
// when nothing else holds it, so one text serves base after base. Opens,
// reads and closes, and changes nothing. Throws AppError with the error text
// the viewer gives for such a file.
void readBaseText(const std::filesystem::path &path, QByteArray &text);
