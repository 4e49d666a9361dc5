// The text model: random loads, edits, moves, saves, selections, undo and
// redo, and actions of a few edits and selections, on a model that may hold
// only a few characters, each followed by queries of lines, characters,
// selection and the modified flag, all held against a plain byte string
// that keeps whole copies of the text for its history.
#include "Property.h"
#include "text/rules/FileErrors.h"
#include "text/model/TextModel.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Reads the fuzzer's input as the operations' numbers and bytes.
class Input
{
public:
    Input(const uint8_t *data, size_t size) : data_(data), size_(size) {}

    bool atEnd() const { return at_ == size_; }
    // Past the end of the input every number reads as zero, so an operation begun on the last byte
    // still gets all its operands.
    int byte() { return at_ < size_ ? data_[at_++] : 0; }
    int word() { return byte() << 8 | byte(); }
    QByteArray bytes(qsizetype count)
    {
        // A count beyond what is left is cut to it. That keeps at_ from passing size_, which
        // atEnd() needs because it tests for equality.
        count = std::min<qsizetype>(count, qsizetype(size_ - at_));
        const QByteArray taken(reinterpret_cast<const char *>(data_ + at_), count);
        at_ += size_t(count);
        return taken;
    }

private:
    const uint8_t *data_;
    size_t size_;
    size_t at_ = 0;
};

// The entry rule said plainly, one byte at a time.
QByteArray plainEntered(const QByteArray &bytes)
{
    // Each CR, LF or CR LF becomes one CR LF and a zero byte becomes '?', so "a\n\r\nb\0" is
    // entered as "a\r\n\r\nb?".
    QByteArray text;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            text += "\r\n";
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            text += bytes[i] == '\0' ? '?' : bytes[i];
        }
    }
    return text;
}

// The model as plainly as it can be said: the text, the selection, and
// every step of the history as the whole text before and after it.
struct PlainModel
{
    // Both selections are kept because undo restores the one before and redo the one after. The
    // later one also tells whether the next edit carries on from this step.
    struct Step
    {
        QByteArray before;
        TextSelection selectionBefore;
        QByteArray after;
        TextSelection selectionAfter;
        EditKind kind;
    };

    // Counted as charactersOf() counts, with a line break as one character. At zero only an empty
    // text fits.
    qint64 mostCharacters = 0;
    QByteArray text;
    TextSelection selection;
    bool modified = false;
    std::vector<Step> undo;
    std::vector<Step> redo;
    // True while the last edit may still be joined by another of its kind. A load, move, undo,
    // redo or changed selection ends the run; clearing the modified flag does not.
    bool runOpen = false;

    // Clamps to the text and steps back from between CR and LF: in "a\r\nb", 2 becomes 1 and 9
    // becomes 4. Looking at the byte before is enough because the text holds CR only as the first
    // half of a CR LF.
    qsizetype atBoundary(qsizetype position) const
    {
        position = std::clamp<qsizetype>(position, 0, text.size());
        return position > 0 && position < text.size() && text[position - 1] == '\r' ? position - 1 : position;
    }

    // Stored text has an LF only inside a CR LF, so taking the LFs away counts each break once:
    // "a\r\nb" is 4 bytes and 3 characters.
    static qint64 charactersOf(const QByteArray &bytes) { return bytes.size() - bytes.count('\n'); }

    bool load(const QByteArray &bytes)
    {
        // Tested before anything changes: a refused load leaves text, selection, flag and history
        // as they were.
        if (charactersOf(plainEntered(bytes)) > mostCharacters)
            return false;
        text = plainEntered(bytes);
        selection = {};
        modified = false;
        undo.clear();
        redo.clear();
        runOpen = false;
        return true;
    }

    bool replace(qsizetype from, qsizetype to, const QByteArray &bytes, EditKind kind)
    {
        from = atBoundary(from);
        to = atBoundary(to);
        if (from > to)
            std::swap(from, to);
        const QByteArray entered = plainEntered(bytes);
        if (from == to && entered.isEmpty())
            return true;
        if (charactersOf(text) - charactersOf(text.sliced(from, to - from)) + charactersOf(entered) > mostCharacters)
            return false;
        const QByteArray before = text;
        const TextSelection selectionBefore = selection;
        text.replace(from, to - from, entered);
        selection = {from + entered.size(), from + entered.size()};
        modified = true;
        redo.clear();
        const bool joined = runOpen && kind != EditKind::Other && !undo.empty() && undo.back().kind == kind
                            && undo.back().selectionAfter == selectionBefore;
        if (joined) {
            undo.back().after = text;
            undo.back().selectionAfter = selection;
        } else {
            undo.push_back({before, selectionBefore, text, selection, kind});
        }
        runOpen = kind != EditKind::Other;
        edited(kind, joined);
        return true;
    }

    bool move(qsizetype position)
    {
        position = atBoundary(position);
        const qsizetype start = selection.start();
        const qsizetype length = selection.end() - start;
        if (length == 0 || (position >= start && position <= start + length))
            return false;
        const QByteArray before = text;
        const TextSelection selectionBefore = selection;
        const QByteArray moved = text.sliced(start, length);
        text.remove(start, length);
        const qsizetype to = position > start ? position - length : position;
        text.insert(to, moved);
        selection = {to, to + length};
        modified = true;
        redo.clear();
        undo.push_back({before, selectionBefore, text, selection, EditKind::Other});
        runOpen = false;
        edited(EditKind::Other, false);
        return true;
    }

    void select(TextSelection wanted)
    {
        selection = {atBoundary(wanted.anchor), atBoundary(wanted.caret)};
    }

    // An action's edits are made one by one, and then the steps they made
    // or joined become one: the step that the first of them went into, with
    // the kind of them all when they are of one.
    struct Action
    {
        size_t stepsBefore = 0;
        bool firstJoined = false;
        std::vector<EditKind> kinds;
    };
    std::optional<Action> action;

    void edited(EditKind kind, bool joined)
    {
        if (!action)
            return;
        if (action->kinds.empty())
            action->firstJoined = joined;
        action->kinds.push_back(kind);
    }

    void endAction()
    {
        const Action ended = *std::exchange(action, std::nullopt);
        if (ended.kinds.empty())
            return;
        const size_t first = ended.firstJoined ? ended.stepsBefore - 1 : ended.stepsBefore;
        Step step = undo[first];
        step.after = undo.back().after;
        step.selectionAfter = undo.back().selectionAfter;
        if (std::any_of(ended.kinds.begin(), ended.kinds.end(), [&](EditKind kind) { return kind != step.kind; }))
            step.kind = EditKind::Other;
        undo.resize(first);
        undo.push_back(step);
        runOpen = step.kind != EditKind::Other;
    }

    void undoStep()
    {
        if (undo.empty())
            return;
        text = undo.back().before;
        selection = undo.back().selectionBefore;
        redo.push_back(undo.back());
        undo.pop_back();
        // Set even when the step leads back to the text as it was loaded or saved.
        modified = true;
        runOpen = false;
    }

    void redoStep()
    {
        if (redo.empty())
            return;
        text = redo.back().after;
        selection = redo.back().selectionAfter;
        undo.push_back(redo.back());
        redo.pop_back();
        modified = true;
        runOpen = false;
    }
};

// A copy of the text kept up to date by the model's change notices alone,
// as a view would keep its own state; it hears of each change before it
// is made, the text still as the copy has it.
class Shadow : public TextListener
{
public:
    explicit Shadow(const TextModel &model) : model_(model) {}

    void textChanging(const TextChange &change) override
    {
        PROPERTY(model_.wholeText() == text);
        PROPERTY(change.position + change.removed <= text.size());
        ++heard;
    }
    void textChanged(const TextChange &change) override
    {
        text.replace(change.position, change.removed, model_.bytes(change.position, change.position + change.inserted));
        ++heard;
    }
    void selectionChanged() override
    {
        selection = model_.selection();
        ++heard;
    }

    QByteArray text;
    TextSelection selection;
    // notices of every kind
    int heard = 0;

private:
    const TextModel &model_;
};

// a unit small enough that the short texts fuzzed hold lines of several
constexpr qsizetype bytesPerWeight = 5;

qsizetype weightOf(qsizetype length)
{
    return length == 0 ? 1 : (length + bytesPerWeight - 1) / bytesPerWeight;
}

void checkLine(const TextModel &model, const QByteArray &text, qsizetype line, qsizetype start, qsizetype weight)
{
    qsizetype end = text.indexOf('\r', start);
    if (end < 0)
        end = text.size();
    PROPERTY(model.weightBefore(line) == weight);
    PROPERTY(model.lineStart(line) == start);
    PROPERTY(model.lineLength(line) == end - start);
    PROPERTY(model.lineEnd(line) == end);
    PROPERTY(model.lineOf(start) == line);
    PROPERTY(model.lineOf(end) == line);
    PROPERTY(model.characterOf(start) == start - line);
    PROPERTY(model.positionOfCharacter(start - line) == start);
    PROPERTY(model.positionOfCharacter(end - line) == end);
}

void checkPosition(const TextModel &model, const PlainModel &plain, qsizetype position)
{
    const qsizetype at = plain.atBoundary(position);
    const qsizetype line = plain.text.first(at).count('\n');
    PROPERTY(model.lineOf(position) == line);
    PROPERTY(model.characterOf(position) == at - line);
    PROPERTY(model.positionOfCharacter(at - line) == at);
    // A step crosses a CR LF whole: in "a\r\nb", next from 1 is 3 and previous from 3 is 1. The
    // model gets the raw position, so 2 must answer as 1 does.
    const qsizetype next = at == plain.text.size() ? at : at + (plain.text[at] == '\r' ? 2 : 1);
    const qsizetype previous = at == 0 ? 0 : at - (plain.text[at - 1] == '\n' ? 2 : 1);
    PROPERTY(model.nextPosition(position) == next);
    PROPERTY(model.previousPosition(position) == previous);
}

void check(const TextModel &model, const PlainModel &plain, const Shadow &shadow, qsizetype position)
{
    const QByteArray &text = plain.text;
    PROPERTY(model.size() == text.size());
    PROPERTY(model.wholeText() == text);
    PROPERTY(shadow.text == text);
    PROPERTY(shadow.selection == plain.selection);
    PROPERTY(model.selection() == plain.selection);
    PROPERTY(model.selectedText() == text.sliced(plain.selection.start(), plain.selection.end() - plain.selection.start()));
    PROPERTY(model.modified() == plain.modified);
    PROPERTY(model.canUndo() == !plain.undo.empty());
    PROPERTY(model.canRedo() == !plain.redo.empty());
    QByteArray written;
    model.write([&written](QByteArrayView chunk) { written += chunk; });
    PROPERTY(written == text);

    const qsizetype lines = text.count('\n') + 1;
    PROPERTY(model.lineCount() == lines);
    PROPERTY(model.characterCount() == text.size() - (lines - 1));
    // every line of a short text, and some of a long one, each to its end
    const qsizetype stride = std::max<qsizetype>(1, lines / 64);
    qsizetype weight = 0;
    for (qsizetype line = 0, start = 0; line < lines; ++line) {
        if (line % stride == 0 || line == lines - 1)
            checkLine(model, text, line, start, weight);
        weight += weightOf(model.lineLength(line));
        start = text.indexOf('\n', start) + 1;
    }
    PROPERTY(model.weightInAll() == weight);
    checkPosition(model, plain, position);
}

EditKind kindOf(int byte)
{
    return byte % 3 == 0 ? EditKind::Typing : byte % 3 == 1 ? EditKind::Deleting : EditKind::Other;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input input(data, size);
    // a model that holds few characters, so that it refuses edits, or as
    // many as any pane
    const int room = input.byte();
    const qint64 most = room < 128 ? qint64(room) * 64 : TextModel().mostCharacters();
    TextModel model(most);
    model.setBytesPerWeight(bytesPerWeight);
    PlainModel plain;
    plain.mostCharacters = most;
    Shadow shadow(model);
    model.addListener(&shadow);
    // a position anywhere in the text, or a little past either end
    const auto position = [&input, &plain] { return qsizetype(input.word() % (plain.text.size() + 3)) - 1; };

    // the operations that an action may hold too
    const auto edit = [&](int operation) {
        switch (operation) {
        case 1: {
            const qsizetype from = position();
            const qsizetype to = position();
            const EditKind kind = kindOf(input.byte());
            const QByteArray bytes = input.bytes(input.byte() % 16);
            PROPERTY(model.replace(from, to, bytes, kind) == plain.replace(from, to, bytes, kind));
            break;
        }
        case 2: {
            const EditKind kind = kindOf(input.byte());
            const QByteArray bytes = input.bytes(input.byte() % 4);
            PROPERTY(model.replaceSelection(bytes, kind) == plain.replace(plain.selection.start(), plain.selection.end(), bytes, kind));
            break;
        }
        case 3: {
            const TextSelection selection{position(), position()};
            model.select(selection);
            plain.select(selection);
            break;
        }
        case 6: {
            // enough lines to fill several of the line index's blocks
            const qsizetype at = position();
            const QByteArray lines = QByteArray("ab\r\n").repeated(plain.text.size() < 32768 ? input.word() % 6000 : 1);
            PROPERTY(model.replace(at, at, lines) == plain.replace(at, at, lines, EditKind::Other));
            break;
        }
        case 8: {
            const qsizetype to = position();
            PROPERTY(model.moveSelection(to) == plain.move(to));
            break;
        }
        }
    };

    for (int operations = 0; !input.atEnd() && operations < 64; ++operations) {
        switch (const int operation = input.byte() % 10) {
        case 0: {
            const QByteArray bytes = input.bytes(input.byte());
            bool loaded = true;
            try {
                model.load(bytes);
            } catch (const EInvalidOperation &) {
                loaded = false;
            }
            PROPERTY(loaded == plain.load(bytes));
            break;
        }
        case 4:
            model.undo();
            plain.undoStep();
            break;
        case 5:
            model.redo();
            plain.redoStep();
            break;
        case 7:
            // saved: a later undo or redo raises the flag again
            model.setModified(false);
            plain.modified = false;
            break;
        case 9: {
            // a few edits and selections as one action: each acts at once,
            // and the listeners hear of them all once, after the last
            const int count = 1 + input.byte() % 4;
            const int heard = shadow.heard;
            const quint64 revision = model.revision();
            const TextSelection selection = plain.selection;
            plain.action = PlainModel::Action{plain.undo.size(), false, {}};
            model.inOneStep([&] {
                for (int i = 0; i < count; ++i) {
                    edit(std::array{1, 2, 3, 6, 8}[size_t(input.byte() % 5)]);
                    PROPERTY(model.wholeText() == plain.text);
                    PROPERTY(model.selection() == plain.selection);
                }
            });
            const bool edited = !plain.action->kinds.empty();
            plain.endAction();
            PROPERTY(shadow.heard - heard == (edited ? 2 : 0) + (plain.selection != selection ? 1 : 0));
            PROPERTY(model.revision() == revision + (edited ? 1 : 0));
            break;
        }
        default:
            edit(operation);
        }
        check(model, plain, shadow, position());
    }
    return 0;
}
