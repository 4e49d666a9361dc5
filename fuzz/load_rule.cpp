// The load rule: a file's bytes become the text of a pane.
#include "Property.h"
#include "text/rules/TextRules.h"

#include <cstddef>
#include <cstdint>

namespace {

// The rule said plainly, one byte at a time, to hold the fast one against.
QByteArray plainPaneText(QByteArrayView bytes)
{
    QByteArray text;
    for (qsizetype i = 0; i < bytes.size() && bytes[i] != '\0'; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            text += c;
            continue;
        }
        text += "\r\n";
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
    }
    return text;
}

// A CR without an LF after it, or an LF without a CR before it.
bool holdsLoneBreak(QByteArrayView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            return true;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView file(reinterpret_cast<const char *>(data), qsizetype(size));
    const PaneTextOfFile pane = toPaneText(file);

    PROPERTY(pane.text == plainPaneText(file));
    PROPERTY(!pane.text.contains('\0'));
    PROPERTY(!holdsLoneBreak(pane.text));

    const qsizetype zero = file.indexOf('\0');
    PROPERTY(pane.fromZero == (zero < 0 ? QByteArray() : file.sliced(zero).toByteArray()));

    // a file with CR LF breaks only and no zero byte is saved back as it was
    if (zero < 0 && !holdsLoneBreak(file))
        PROPERTY(pane.text == file);

    // saved to its own file, the pane writes the kept bytes after its text:
    // loading that again gives the same pane
    const PaneTextOfFile again = toPaneText(pane.text + pane.fromZero);
    PROPERTY(again.text == pane.text);
    PROPERTY(again.fromZero == pane.fromZero);
    return 0;
}
