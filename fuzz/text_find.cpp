// The finder: a random text cut into random parts, a query taken from its
// bytes or not, every toggle; each question the find bar asks is held
// against a plain find that tries every position of the whole text.
#include "Property.h"
#include "support/PlainFind.h"
#include "text/find/TextFinder.h"
#include "text/rules/EntryRule.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

class Input
{
public:
    Input(const uint8_t *data, size_t size) : data_(data), size_(size) {}

    int byte() { return at_ < size_ ? data_[at_++] : 0; }
    QByteArray bytes(qsizetype count)
    {
        count = std::min<qsizetype>(count, qsizetype(size_ - at_));
        const QByteArray taken(reinterpret_cast<const char *>(data_ + at_), count);
        at_ += size_t(count);
        return taken;
    }
    QByteArray rest() { return bytes(qsizetype(size_ - at_)); }

private:
    const uint8_t *data_;
    size_t size_;
    size_t at_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input input(data, size);
    const int flags = input.byte();
    const FindOptions options{(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0};
    // the query's characters: a byte of the code page each, 0x81 one it lacks
    QString query;
    for (const char c : input.bytes(input.byte() % 8))
        query += uchar(c) == 0x81 ? QChar(0x0436) : codepage::toUnicode(QByteArrayView(&c, 1)).at(0);
    QByteArray cuts = input.bytes(input.byte() % 16);
    QByteArray text = toEnteredText(input.rest());
    // a long text too, so parts are searched where they lie as well as copied
    if (flags & 8) {
        while (!text.isEmpty() && text.size() < 3 * 4096)
            text += text;
    }

    TextSnapshot snapshot;
    qsizetype at = 0;
    for (const char cut : cuts) {
        const qsizetype length = std::min(text.size() - at, qsizetype(uchar(cut)) * (flags & 16 ? 64 : 1));
        snapshot.append(QByteArray("<" + text.mid(at, length) + ">"), 1, length);
        at += length;
    }
    snapshot.append(QByteArray(text.mid(at)), 0, text.size() - at);

    const PlainFind plain(text, query, options);
    const TextFinder finder(snapshot, FindQuery(query, options));
    PROPERTY(finder.size() == text.size());
    const qsizetype n = plain.length();
    const std::vector<qsizetype> all = plain.all();
    const auto count = finder.count(text.size() / 2);
    PROPERTY(count && count->total == qsizetype(all.size()));
    PROPERTY(count->before == std::count_if(all.begin(), all.end(), [&](qsizetype s) { return s < text.size() / 2; }));

    for (const qsizetype from : {qsizetype(0), qsizetype(flags >> 5), text.size() / 3, text.size() - 1, text.size()}) {
        if (from < 0 || from > text.size())
            continue;
        const auto next = finder.next(from);
        const auto plainNext = plain.firstFrom(from);
        const auto plainFirst = plain.firstFrom(0);
        PROPERTY(bool(next) == bool(plainFirst));
        if (next) {
            PROPERTY(next->match.start == (plainNext ? *plainNext : *plainFirst));
            PROPERTY(next->match.end == next->match.start + n);
            PROPERTY(next->wrapped == !plainNext);
            // never between the CR and the LF of a line break
            PROPERTY(text[next->match.start] != '\n');
            PROPERTY(text[next->match.end - 1] != '\r');
        }
        const auto previous = finder.previous(from);
        const auto plainPrevious = plain.lastBefore(from);
        PROPERTY(bool(previous) == bool(plainFirst));
        if (previous) {
            PROPERTY(previous->match.start == (plainPrevious ? *plainPrevious : *plain.lastBefore(text.size())));
            PROPERTY(previous->wrapped == !plainPrevious);
        }
        const qsizetype to = from + 100;
        std::vector<qsizetype> starts;
        for (const FindMatch &match : finder.matchesIn(from, to))
            starts.push_back(match.start);
        PROPERTY(starts == plain.matchesFrom(from - n + 1, std::min(to - 1, text.size() - n)));
    }
    return 0;
}
