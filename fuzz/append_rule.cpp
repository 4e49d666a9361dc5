// The append rule: a text gains a line as its new last line.
#include "Property.h"
#include "text/rules/TextRules.h"

#include <QList>

#include <cstddef>
#include <cstdint>

namespace {

const QByteArray crlf("\r\n");

bool isPaneText(QByteArrayView text)
{
    return toPaneText(text).text == text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // the input's first zero byte parts the text from the line
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype zero = input.indexOf('\0');
    const QByteArrayView rawText = zero < 0 ? input : input.first(zero);
    const QByteArrayView rawLine = zero < 0 ? QByteArrayView() : input.sliced(zero + 1);

    // any bytes at all: the text stays in front and the line is added whole
    const QByteArray raw = withLineAppended(rawText, rawLine);
    PROPERTY(raw.startsWith(rawText));
    PROPERTY(raw.indexOf(rawLine, rawText.size()) >= 0);

    // texts as panes hold them
    const QByteArray text = toPaneText(rawText).text;
    const QByteArray line = toPaneText(rawLine).text;
    const QByteArray result = withLineAppended(text, line);
    PROPERTY(result.startsWith(text));
    PROPERTY(result.indexOf(line, text.size()) >= 0);
    if (text.isEmpty())
        PROPERTY(result == line + crlf);
    else if (text.endsWith(crlf))
        PROPERTY(result == text + line + crlf);
    else
        PROPERTY(result == text + crlf + line);
    PROPERTY(isPaneText(result));

    // lines appended one by one to an empty text each end with CR LF (a few
    // lines show it: each append copies the whole text)
    QByteArray built;
    const QList<QByteArray> lines = line.split('\r').mid(0, 64);
    QByteArray expected;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray one = i == 0 ? lines[i] : lines[i].sliced(1);
        built = withLineAppended(built, one);
        expected += one + crlf;
    }
    PROPERTY(built == expected);
    return 0;
}
