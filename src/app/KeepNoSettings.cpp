#include "app/KeepNoSettings.h"

#include <QSettings>

void keepNoSettings()
{
    // a folder that cannot exist, even for root: QSettings then neither reads nor writes
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}
