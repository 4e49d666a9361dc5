// File names both ways: every name leads back to its own bytes, and two names
// are never held alike.
#include "Property.h"
#include "text/rules/CodePage.h"
#include "text/rules/FileName.h"

#include <QList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString held = filename::fromDisk(bytes);
    PROPERTY(filename::toDisk(held) == bytes);
    // a name held as UTF-8 is the text that UTF-8 decodes; a part that is not UTF-8 is foreign
    bool foreignPart = false;
    for (const QByteArray &part : bytes.toByteArray().split('/'))
        foreignPart = foreignPart || !QByteArrayView(part).isValidUtf8();
    PROPERTY(filename::hasForeignPart(held) == foreignPart);
    if (!foreignPart)
        PROPERTY(held == QString::fromUtf8(bytes));
    const QString shown = filename::shown(held);
    PROPERTY(shown.size() == held.size());
    PROPERTY(!filename::hasForeignPart(held) ? shown == held : !filename::hasForeignPart(shown));

    // the input cut in two at its middle and joined by "/": the parts are held
    // as each alone, so joining held names gives the held path
    const QByteArrayView first = bytes.first(bytes.size() / 2);
    const QByteArrayView second = bytes.sliced(bytes.size() / 2);
    if (!first.contains('/') && !second.contains('/')) {
        const QByteArray path = first.toByteArray() + '/' + second.toByteArray();
        PROPERTY(filename::fromDisk(path) == filename::fromDisk(first) + QLatin1Char('/') + filename::fromDisk(second));
        if (!first.isValidUtf8())
            PROPERTY(filename::shown(filename::fromDisk(path)).startsWith(codepage::toUnicode(first) + QLatin1Char('/')));
    }
    return 0;
}
