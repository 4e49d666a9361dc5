#include "app/ApplicationIcon.h"

#include <QDir>

// The PNGs live in zartex_core, a static library: registering them here keeps the
// linker from dropping them with the library's otherwise unreferenced resource code.
static void registerIconResources()
{
    Q_INIT_RESOURCE(ApplicationIcon);
}

QIcon applicationIcon()
{
    registerIconResources();
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons/zartex"));
    for (const QFileInfo &picture : sizes.entryInfoList(QDir::Files))
        icon.addFile(picture.filePath());
    return icon;
}
