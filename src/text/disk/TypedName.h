#pragma once

#include <QString>

// The file that a path typed in a file dialog means. Qt's dialogs list no
// name that is not UTF-8 and return what is typed as UTF-8, so the user
// types such a base's name as the file list shows it: when the typed path
// names nothing, the name in its folder that is not UTF-8 but reads as the
// typed one in Windows-1250 is meant. Otherwise the typed path itself.
QString pathMeantBy(const QString &typed);
