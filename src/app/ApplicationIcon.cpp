#include "app/ApplicationIcon.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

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
    for (const QFileInfo &picture : sizes.entryInfoList(QDir::Files)) {
        // Named, not detected: detecting the format loads every image plugin
        // there is, which takes longer than decoding all the sizes.
        QImageReader reader(picture.filePath(), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}
