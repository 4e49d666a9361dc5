#include "text/view/WordBounds.h"

#include "text/model/TextModel.h"
#include "text/rules/CodePage.h"

#include <QByteArray>
#include <QStringView>

#include <array>

namespace {

// Blank is a space to a double click's word but not to the word keys, as
// vertical tab and form feed are to a plain text edit.
enum class Kind : char { Word, Space, Blank, Separator };

// Bytes are classed by a table: a word of megabytes is passed without
// decoding it.
std::array<Kind, 256> makeKinds()
{
    std::array<Kind, 256> kinds{};
    for (int byte = 0; byte < 256; ++byte) {
        const QChar c = codepage::toUnicode(QByteArray(1, char(byte))).front();
        if (c == u' ' || c == u'\t' || c == QChar::Nbsp)
            kinds[size_t(byte)] = Kind::Space;
        else if (c.isSpace())
            kinds[size_t(byte)] = Kind::Blank;
        else if (QStringView(u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\").contains(c))
            kinds[size_t(byte)] = Kind::Separator;
    }
    return kinds;
}

// The line of a position, read a chunk at a time as far as a run goes.
class LineBytes
{
public:
    LineBytes(const TextModel &model, qsizetype position)
        : model_(model)
    {
        const qsizetype line = model.lineOf(position);
        start_ = model.lineStart(line);
        end_ = model.lineEnd(line);
    }

    qsizetype start() const { return start_; }
    qsizetype end() const { return end_; }

    Kind kindAt(qsizetype position)
    {
        static const std::array<Kind, 256> kinds = makeKinds();
        if (position < chunkStart_ || position >= chunkStart_ + chunk_.size()) {
            chunkStart_ = start_ + (position - start_) / chunkBytes * chunkBytes;
            chunk_ = model_.bytes(chunkStart_, std::min(end_, chunkStart_ + chunkBytes));
        }
        return kinds[uchar(chunk_[position - chunkStart_])];
    }
    bool isSpace(qsizetype position) { return kindAt(position) == Kind::Space; }
    bool isSeparator(qsizetype position) { return kindAt(position) == Kind::Separator; }
    bool isInWord(qsizetype position) { return kindAt(position) == Kind::Word || kindAt(position) == Kind::Blank; }

private:
    static constexpr qsizetype chunkBytes = 64 * 1024;

    const TextModel &model_;
    qsizetype start_ = 0;
    qsizetype end_ = 0;
    QByteArray chunk_;
    qsizetype chunkStart_ = 0;
};

// Back over the spaces before position, then over the run before them.
qsizetype previousInLine(LineBytes &line, qsizetype position)
{
    while (position > line.start() && line.isSpace(position - 1))
        --position;
    if (position > line.start() && line.isSeparator(position - 1)) {
        while (position > line.start() && line.isSeparator(position - 1))
            --position;
    } else {
        while (position > line.start() && line.isInWord(position - 1))
            --position;
    }
    return position;
}

} // namespace

qsizetype nextWordStart(const TextModel &model, qsizetype position)
{
    LineBytes line(model, position);
    if (position == line.end())
        return model.nextPosition(position);
    if (line.isSeparator(position)) {
        while (position < line.end() && line.isSeparator(position))
            ++position;
    } else {
        while (position < line.end() && line.isInWord(position))
            ++position;
    }
    while (position < line.end() && line.isSpace(position))
        ++position;
    return position;
}

qsizetype previousWordStart(const TextModel &model, qsizetype position)
{
    LineBytes line(model, position);
    if (position == line.start())
        return model.previousPosition(position);
    return previousInLine(line, position);
}

// The start is looked for from the character after position, so a
// position at a word's end, or in the spaces after it, gives that word.
WordSpan wordAt(const TextModel &model, qsizetype position)
{
    LineBytes line(model, position);
    qsizetype start = position;
    const bool afterRun = position == line.end() && position > line.start() && line.kindAt(position - 1) != Kind::Word;
    if (position > line.start() && !afterRun)
        start = previousInLine(line, position < line.end() ? position + 1 : position);
    qsizetype end = start;
    if (end < line.end() && line.isSeparator(end)) {
        while (end < line.end() && line.isSeparator(end))
            ++end;
    } else {
        while (end < line.end() && line.kindAt(end) == Kind::Word)
            ++end;
    }
    return {start, end};
}
