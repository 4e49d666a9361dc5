/*
 * Checks TextModel, which holds a text of bytes with CR LF line breaks, from its line index to
 * undo, listeners and edits grouped by inOneStep. Most tests edit a model and compare its text,
 * lines or selection with a plain expectation; two long ones run random edits on a QByteArray
 * beside the model. The listener tests register small recorders and meddlers and look at what
 * reached them. Changes that a listener or an action may not make should end a debug build and be
 * refused in a release build, so those tests differ by QT_NO_DEBUG.
 */
#include "support/QtPrinters.h"
#include "text/model/TextModel.h"

#include <QList>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <utility>

namespace {

// Checks every query of the line index against the text split plainly at
// its CR LF pairs.
void expectLinesOf(const TextModel &model, const QByteArray &text)
{
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_EQ(model.wholeText(), text);
    const QList<QByteArray> lines = text.split('\n');
    ASSERT_EQ(model.lineCount(), lines.size());
    qsizetype start = 0;
    qsizetype weight = 0;
    for (qsizetype line = 0; line < lines.size(); ++line) {
        // Every piece but the last keeps the CR before its LF, so one byte comes off: AB, a break
        // and CD split into pieces of 3 and 2 bytes, which are lines of 2 and 2. An empty text
        // still gives one empty line.
        const qsizetype length = lines[line].size() - (line + 1 < lines.size() ? 1 : 0);
        ASSERT_EQ(model.lineStart(line), start) << "line " << line;
        ASSERT_EQ(model.lineLength(line), length) << "line " << line;
        ASSERT_EQ(model.lineEnd(line), start + length) << "line " << line;
        ASSERT_EQ(model.lineOf(start), line);
        ASSERT_EQ(model.lineOf(start + length), line);
        ASSERT_EQ(model.weightBefore(line), weight) << "line " << line;
        // as many units as the line's bytes fill, at least one; a unit may be as large as a qsizetype goes
        weight += length == 0 ? 1 : (length - 1) / model.bytesPerWeight() + 1;
        start += lines[line].size() + 1;
    }
    ASSERT_EQ(model.weightInAll(), weight);
}

TextModel &loaded(TextModel &model, const QByteArray &text)
{
    model.load(text);
    return model;
}

struct EditCase
{
    // Ends the test's name through the lambda below, so googletest needs it unique in the table
    // and made of letters and digits.
    const char *name;
    QByteArray text;
    qsizetype from;
    qsizetype to;
    QByteArray bytes;
    QByteArray result;
};

class ModelEdit : public testing::TestWithParam<EditCase>
{
};

TEST_P(ModelEdit, ChangesTheTextAndItsLines)
{
    TextModel model;
    loaded(model, GetParam().text).replace(GetParam().from, GetParam().to, GetParam().bytes);
    expectLinesOf(model, GetParam().result);
    EXPECT_TRUE(model.selection().isEmpty());
    EXPECT_TRUE(model.modified());
}

// In AcrossLines the range runs from B at 1 to E at 8, so A and F stay. The last two rows fix what
// odd ranges mean: 3 to 1 is taken as 1 to 3 and removes BC, and an end of 99 is cut back to the
// text's size.
INSTANTIATE_TEST_SUITE_P(Table, ModelEdit,
    testing::Values(
        EditCase{"IntoEmpty", "", 0, 0, "A", "A"},
        EditCase{"LineBreakIntoEmpty", "", 0, 0, "\r\n", "\r\n"},
        EditCase{"InsideALine", "AB\r\nCD", 1, 1, "x", "AxB\r\nCD"},
        EditCase{"SplitsALine", "AB\r\nCD", 4, 4 + 1, "\r\n", "AB\r\n\r\nD"},
        EditCase{"JoinsTwoLines", "AB\r\nCD\r\nEF", 2, 4, "", "ABCD\r\nEF"},
        EditCase{"AcrossLines", "AB\r\nCD\r\nEF", 1, 9, "x\r\ny", "Ax\r\nyF"},
        EditCase{"AtTheEnd", "AB\r\n", 4, 4, "C\r\n", "AB\r\nC\r\n"},
        EditCase{"EmptiesTheText", "AB\r\nCD\r\n", 0, 8, "", ""},
        EditCase{"EndsBeforeStart", "ABCD", 3, 1, "", "AD"},
        EditCase{"BeyondTheEnd", "AB", 1, 99, "", "A"}),
    [](const testing::TestParamInfo<EditCase> &info) { return info.param.name; });

struct EntryCase
{
    const char *name;
    QByteArray typed;
    QByteArray entered;
};

class ModelEntry : public testing::TestWithParam<EntryCase>
{
};

// Bytes from outside never break the text's line breaks or bring in a zero.
TEST_P(ModelEntry, KeepsEveryLineBreakCrLfAndNoZero)
{
    TextModel model;
    loaded(model, "AB").replace(1, 1, GetParam().typed);
    expectLinesOf(model, "A" + GetParam().entered + "B");
}

// A CR and an LF are one break only in that order and side by side: LF CR makes two breaks, and in
// CR CR LF the first CR makes one and the pair another. The row with the zero byte gives its
// length, as the literal alone would end at the zero.
INSTANTIATE_TEST_SUITE_P(Table, ModelEntry,
    testing::Values(
        EntryCase{"CrLf", "\r\n", "\r\n"},
        EntryCase{"LfAlone", "x\ny", "x\r\ny"},
        EntryCase{"CrAlone", "x\ry", "x\r\ny"},
        EntryCase{"LfThenCr", "\n\r", "\r\n\r\n"},
        EntryCase{"CrCrLf", "\r\r\n", "\r\n\r\n"},
        EntryCase{"TrailingCr", "x\r", "x\r\n"},
        EntryCase{"ZeroByte", QByteArray("x\0y", 3), "x?y"},
        EntryCase{"OtherBytesPass", "\t\x1A\xFF", "\t\x1A\xFF"}),
    [](const testing::TestParamInfo<EntryCase> &info) { return info.param.name; });

TEST(ModelEntry, LoadOfOtherThanPaneTextEntersAsTyped)
{
    TextModel model;
    // The 7 counts the zero inside the literal. load mends breaks and zeros just as replace does.
    expectLinesOf(loaded(model, QByteArray("A\nB\rC\0D", 7)), "A\r\nB\r\nC?D");
}

TEST(ModelEntry, NoPositionFallsBetweenCrAndLf)
{
    TextModel model;
    loaded(model, "AB\r\nCD");
    // CR is at 2 and LF at 3, so position 3 lies inside the pair and falls back to 2.
    model.select({3, 3});
    EXPECT_EQ(model.selection(), (TextSelection{2, 2}));
    model.replace(3, 3, "x");
    EXPECT_EQ(model.wholeText(), QByteArray("ABx\r\nCD"));
    // CR is now at 3 and LF at 4, so the end falls back to 3: only Bx goes and the break stays
    // whole.
    model.replace(1, 4, "");
    EXPECT_EQ(model.wholeText(), QByteArray("A\r\nCD"));
    EXPECT_EQ(model.nextPosition(1), 3);
    EXPECT_EQ(model.previousPosition(3), 1);
    EXPECT_EQ(model.lineOf(2), 0);
}

TEST(ModelLoad, SharesTheLoadedBytes)
{
    QByteArray text("AB\r\nCD");
    // Taken before the move empties the array, and with constData, since data on a non-const array
    // might detach it and give another address.
    const char *const memory = text.constData();
    TextModel model;
    model.load(std::move(text));
    QList<const char *> chunks;
    model.write([&chunks](QByteArrayView chunk) { chunks.append(chunk.data()); });
    // One chunk at the same address: neither load nor write has copied this text.
    EXPECT_EQ(chunks, QList<const char *>{memory});
}

TEST(ModelLoad, WritesThePiecesInOrder)
{
    TextModel model;
    loaded(model, "AB\r\nCD").replace(2, 2, "xy");
    model.replace(0, 1, "");
    QByteArray written;
    model.write([&written](QByteArrayView chunk) { written += chunk; });
    EXPECT_EQ(written, QByteArray("Bxy\r\nCD"));
}

// position counts bytes, while character counts a line break as one: after AB and a break they are
// 4 and 3.
struct CharacterCase
{
    const char *name;
    QByteArray text;
    qsizetype position;
    qsizetype character;
};

class ModelCharacters : public testing::TestWithParam<CharacterCase>
{
};

TEST_P(ModelCharacters, CountALineBreakAsOne)
{
    TextModel model;
    loaded(model, GetParam().text);
    EXPECT_EQ(model.characterOf(GetParam().position), GetParam().character);
    EXPECT_EQ(model.positionOfCharacter(GetParam().character), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(Table, ModelCharacters,
    testing::Values(
        CharacterCase{"Empty", "", 0, 0},
        CharacterCase{"InFirstLine", "AB\r\nCD", 1, 1},
        CharacterCase{"AtLineBreak", "AB\r\nCD", 2, 2},
        CharacterCase{"AfterLineBreak", "AB\r\nCD", 4, 3},
        CharacterCase{"AtTheEnd", "AB\r\nCD", 6, 5},
        CharacterCase{"EmptyLines", "\r\n\r\n\r\n", 4, 2},
        CharacterCase{"AfterLastBreak", "A\r\n", 3, 2}),
    [](const testing::TestParamInfo<CharacterCase> &info) { return info.param.name; });

TEST(ModelCharacters, ClampBeyondTheEnds)
{
    TextModel model;
    loaded(model, "AB\r\nCD");
    EXPECT_EQ(model.characterCount(), 5);
    EXPECT_EQ(model.positionOfCharacter(99), 6);
    EXPECT_EQ(model.positionOfCharacter(-1), 0);
    EXPECT_EQ(model.characterOf(3), 2);
    EXPECT_EQ(model.characterOf(-5), 0);
    // Lines are clamped as well: 9 becomes the last line, -1 the first.
    EXPECT_EQ(model.lineStart(9), 4);
    EXPECT_EQ(model.lineLength(-1), 2);
}

// The index keeps lines in blocks: edits that split blocks, empty them and
// span many of them keep every answer right.
TEST(ModelLines, StayRightOverManyBlocksOfEdits)
{
    QByteArray text;
    for (int line = 0; line < 20000; ++line)
        text += QByteArray::number(line % 97) + "\r\n";
    TextModel model;
    model.setBytesPerWeight(4096);
    model.load(text);
    std::mt19937 random(18);
    for (int edit = 0; edit < 200; ++edit) {
        // The model moves a position between CR and LF back by itself, the plain text does not;
        // doing it here keeps both edits on the same bytes.
        const auto position = [&] {
            qsizetype at = std::uniform_int_distribution<qsizetype>(0, text.size())(random);
            return at > 0 && at < text.size() && text[at - 1] == '\r' ? at - 1 : at;
        };
        qsizetype from = position();
        // Every fifth edit may span much of the text; the others take at most 3 bytes, and since
        // from + 3 may land between CR and LF, the next line steps it back too.
        qsizetype to = edit % 5 == 0 ? position() : std::min<qsizetype>(text.size(), from + 3);
        to = to > 0 && to < text.size() && text[to - 1] == '\r' ? to - 1 : to;
        if (from > to)
            std::swap(from, to);
        // now and then a line of a few units of weight
        const QByteArray bytes = edit % 11 == 0 ? QByteArray(9000, 'y') : QByteArray("x\r\n").repeated(edit % 7 == 0 ? 3000 : edit % 3);
        // What goes in is a line of 9000 bytes, or 3000 short lines, or none, one or two of them;
        // with none the edit only removes.
        model.replace(from, to, bytes);
        text.replace(from, to - from, bytes);
    }
    expectLinesOf(model, text);
    for (qsizetype character = 0; character <= model.characterCount(); character += 101)
        ASSERT_EQ(model.characterOf(model.positionOfCharacter(character)), character);
    // another unit weighs every line again, and the lines an undo and a redo bring back by it
    model.setBytesPerWeight(1000);
    expectLinesOf(model, text);
    model.undo();
    model.redo();
    expectLinesOf(model, text);
}

// Blocks that edits leave small join their neighbours, and a removal across
// many of them leaves one: every answer stays right, and undo brings all back.
TEST(ModelLines, StayRightAsBlocksShrinkAndJoin)
{
    // The last break leaves an empty line after it, so the model starts with 3001 lines.
    QByteArray text;
    for (int line = 0; line < 3000; ++line)
        text += QByteArray::number(line) + "\r\n";
    TextModel model;
    model.load(text);
    const QByteArray loadedText = text;
    std::mt19937 random(25);
    for (int edit = 0; edit < 400; ++edit) {
        // a few lines removed near the start, and now and then before the last
        const qsizetype last = model.lineCount() - 1;
        const bool atEnd = edit % 5 == 0;
        const qsizetype line = atEnd ? last - 3 : std::uniform_int_distribution<qsizetype>(0, 500)(random);
        const qsizetype from = model.lineStart(line);
        const qsizetype to = model.lineStart(atEnd ? last : line + 1 + edit % 4);
        model.replace(from, to, "");
        text.remove(from, to - from);
        if (edit % 50 == 0)
            expectLinesOf(model, text);
    }
    expectLinesOf(model, text);
    // Ten lines stay at each end, the empty last one among them, and what lies between goes in one
    // edit.
    const qsizetype from = model.lineStart(10);
    const qsizetype to = model.lineStart(model.lineCount() - 10);
    model.replace(from, to, "");
    text.remove(from, to - from);
    expectLinesOf(model, text);
    while (model.canUndo())
        model.undo();
    expectLinesOf(model, loadedText);
}

void expectState(const TextModel &model, const QByteArray &text, TextSelection selection)
{
    EXPECT_EQ(model.wholeText(), text);
    EXPECT_EQ(model.selection(), selection);
}

TEST(ModelUndo, TakesBackATypedRunAtOnceAndRestoresTheSelection)
{
    TextModel model;
    loaded(model, "AB");
    model.select({0, 2});
    // The first key also removes the selected AB and still opens the run that the next two join.
    for (const char *key : {"x", "y", "z"})
        model.replaceSelection(key, EditKind::Typing);
    expectState(model, "xyz", {3, 3});
    model.undo();
    expectState(model, "AB", {0, 2});
    EXPECT_FALSE(model.canUndo());
    model.redo();
    expectState(model, "xyz", {3, 3});
    EXPECT_FALSE(model.canRedo());
}

TEST(ModelUndo, StepsEndWhereTheCaretMovesOrTheKindChanges)
{
    TextModel model;
    loaded(model, "");
    model.replaceSelection("ab", EditKind::Typing);
    model.replaceSelection("c", EditKind::Typing);
    model.select({0, 0});
    model.replaceSelection("d", EditKind::Typing);
    // Removes b from dabc, then a: the second removal ends where the first began, so both are one
    // step.
    model.replace(2, 3, "", EditKind::Deleting);
    model.replace(1, 2, "", EditKind::Deleting);
    model.replaceSelection("\r\n", EditKind::Other);
    // Goes on at the caret with the same kind, yet edits of kind Other do not join: the break and
    // this letter are undone one by one.
    model.replaceSelection("e", EditKind::Other);
    expectState(model, "d\r\nec", {4, 4});

    std::vector<QByteArray> undone;
    while (model.canUndo()) {
        model.undo();
        undone.push_back(model.wholeText());
    }
    EXPECT_EQ(undone, (std::vector<QByteArray>{"d\r\nc", "dc", "dabc", "abc", ""}));
    while (model.canRedo())
        model.redo();
    expectState(model, "d\r\nec", {4, 4});
}

TEST(ModelUndo, BackspaceAndDeleteRunsAreOneStepEach)
{
    TextModel model;
    loaded(model, "ABCDEF");
    model.select({3, 3});
    // Two removals before the caret take C and B, the third at the caret takes D: both directions
    // go into the one run.
    model.replace(2, 3, "", EditKind::Deleting);
    model.replace(1, 2, "", EditKind::Deleting);
    model.replace(1, 2, "", EditKind::Deleting);
    expectState(model, "AEF", {1, 1});
    model.undo();
    expectState(model, "ABCDEF", {3, 3});
}

TEST(ModelUndo, ANewEditDropsWhatCouldBeRedone)
{
    TextModel model;
    loaded(model, "A");
    model.replace(1, 1, "B");
    model.undo();
    model.replace(0, 0, "C");
    EXPECT_FALSE(model.canRedo());
    expectState(model, "CA", {1, 1});
}

TEST(ModelModified, RaisedByEditsAndUndoLoweredByLoad)
{
    TextModel model;
    EXPECT_FALSE(loaded(model, "A").modified());
    model.select({0, 1});
    EXPECT_FALSE(model.modified());
    model.replaceSelection("B");
    EXPECT_TRUE(model.modified());
    model.load("C");
    EXPECT_FALSE(model.modified());
    EXPECT_FALSE(model.canUndo());
    model.replaceSelection("D");
    model.load("C");
    // The load has dropped the steps, so this undo has nothing to take back and leaves the flag
    // down.
    model.undo();
    EXPECT_FALSE(model.modified());
    model.replaceSelection("D");
    model.undo();
    // The text is C again, as loaded, yet the flag is up: an undo counts as a change like any
    // edit.
    EXPECT_TRUE(model.modified());
}

// The modified flag stays raised after a save: the revision tells whether
// the text changed since.
TEST(ModelRevision, MovesOnAtEveryChangeOfTheTextAndOnlyThen)
{
    // The 4 is the most characters the model takes: below, three more on top of two are refused as
    // a whole.
    TextModel model(4);
    loaded(model, "AB");
    quint64 last = model.revision();
    const auto changesIt = [&](const char *what, const std::function<void()> &step) {
        step();
        EXPECT_GT(model.revision(), last) << what;
        last = model.revision();
    };
    const auto leavesIt = [&](const char *what, const std::function<void()> &step) {
        step();
        EXPECT_EQ(model.revision(), last) << what;
    };
    leavesIt("a selection", [&] { model.select({0, 1}); });
    changesIt("an edit", [&] { model.replaceSelection("C"); });
    leavesIt("an edit that enters nothing", [&] { model.replace(1, 1, ""); });
    leavesIt("an edit past the most characters", [&] { model.replace(0, 0, "XYZ"); });
    // From CB the move makes BC, so the two undos at the end take back first the move and then the
    // edit.
    changesIt("a move", [&] {
        model.select({0, 1});
        model.moveSelection(2);
    });
    changesIt("an undo", [&] { model.undo(); });
    changesIt("a redo", [&] { model.redo(); });
    changesIt("an undo back to the loaded text", [&] {
        model.undo();
        model.undo();
    });
    EXPECT_EQ(model.wholeText(), "AB");
    changesIt("a load of the same text", [&] { model.load("AB"); });
}

class ChangeRecorder : public TextListener
{
public:
    void textChanged(const TextChange &change) override { changes.push_back(change); }
    void selectionChanged() override { ++selections; }

    std::vector<TextChange> changes;
    int selections = 0;
};

TEST(ModelListener, HearsEachChangeOfTextAndSelection)
{
    TextModel model;
    ChangeRecorder recorder;
    model.addListener(&recorder);
    model.load("AB\r\nCD");
    model.replace(1, 4, "xyz");
    model.select({2, 2});
    model.undo();
    model.removeListener(&recorder);
    model.redo();
    // A change is position, bytes removed, bytes put in. The edit swaps B and the break, 3 bytes,
    // for xyz, and its undo has the same numbers the other way; the redo comes after the recorder
    // has left.
    EXPECT_EQ(recorder.changes, (std::vector<TextChange>{{0, 0, 6}, {1, 3, 3}, {1, 3, 3}}));
    EXPECT_EQ(recorder.selections, 4);
}

// Reads, as each change is about to be made, the bytes it will remove.
class RemovalReader : public TextListener
{
public:
    explicit RemovalReader(const TextModel &model) : model_(model) {}

    // Asks the model from inside the notice: reading is allowed here, and the text is still the
    // old one, so the span of the removed bytes is in it.
    void textChanging(const TextChange &change) override
    {
        coming.push_back(change);
        removed.push_back(model_.bytes(change.position, change.position + change.removed));
    }
    void textChanged(const TextChange &change) override { made.push_back(change); }
    void selectionChanged() override {}

    std::vector<TextChange> coming;
    std::vector<TextChange> made;
    std::vector<QByteArray> removed;

private:
    const TextModel &model_;
};

// An accessibility adapter tells what a change removed: it must still be there to read.
TEST(ModelListener, HearsEachChangeBeforeItIsMadeWhileWhatGoesIsThere)
{
    TextModel model;
    RemovalReader reader(model);
    model.addListener(&reader);
    model.load("AB\r\nCD");
    model.replace(1, 4, "xyz");
    model.undo();
    model.load("nowy");
    EXPECT_EQ(reader.coming, reader.made);
    // A load counts as a change of the whole text: the first removes nothing, the last all 6
    // bytes.
    EXPECT_EQ(reader.removed, (std::vector<QByteArray>{"", "B\r\n", "xyz", "AB\r\nCD"}));
}

// Tries one change of the model the first time it hears of the kind named.
class Meddler : public TextListener
{
public:
    enum Hearing { Changing, Changed, Selection };

    Meddler(TextModel &model, Hearing when, std::function<void(TextModel &)> change)
        : model_(model), when_(when), change_(std::move(change))
    {
    }

    void textChanging(const TextChange &) override { meddle(Changing); }
    void textChanged(const TextChange &) override { meddle(Changed); }
    void selectionChanged() override { meddle(Selection); }

private:
    void meddle(Hearing hearing)
    {
        if (hearing != when_ || !change_)
            return;
        // Emptied before the call, so the change runs once even if it brings about another notice.
        const auto change = std::exchange(change_, nullptr);
        change(model_);
    }

    TextModel &model_;
    Hearing when_;
    std::function<void(TextModel &)> change_;
};

// A listener's change would run inside the model's own, over what it is in
// the middle of: a debug build stops there, and a release build refuses it.
TEST(ModelListener, MayNotChangeTheModelWhileItHears)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::pair<const char *, std::function<void(TextModel &)>> changes[] = {
        {"replace", [](TextModel &model) { model.replace(0, 0, "x"); }},
        {"load", [](TextModel &model) { model.load("x"); }},
        {"select", [](TextModel &model) { model.select({0, 1}); }},
        {"move", [](TextModel &model) { model.moveSelection(0); }},
        {"undo", [](TextModel &model) { model.undo(); }},
        {"redo", [](TextModel &model) { model.redo(); }},
    };
    for (const Meddler::Hearing when : {Meddler::Changing, Meddler::Changed, Meddler::Selection}) {
        for (const auto &[name, change] : changes) {
            SCOPED_TRACE(testing::Message() << name << " while hearing " << when);
            TextModel model;
            model.load("AB\r\nCD");
            // Made and undone, so that there is a step to redo when the edit below begins.
            model.replace(0, 0, "1");
            model.undo();
            // 3 lies between CR and LF, so this selects 2 to 4. The edit at 2 then leaves a caret
            // at 4, which changes the selection too, so each of the three kinds is heard.
            model.select({3, 4});
            Meddler meddler(model, when, change);
            model.addListener(&meddler);
            const auto edit = [&model] { model.replace(2, 2, "yz"); };
#ifdef QT_NO_DEBUG
            edit();
            EXPECT_EQ(model.wholeText(), "AByz\r\nCD");
            EXPECT_EQ(model.selection(), (TextSelection{4, 4}));
            model.undo();
            EXPECT_EQ(model.wholeText(), "AB\r\nCD");
            // One undo takes back the edit, and no further step has come from the listener.
            EXPECT_FALSE(model.canUndo());
#else
            EXPECT_DEATH(edit(), "changed by a listener while it hears of a change");
#endif
            model.removeListener(&meddler);
        }
    }
}

// Each time it hears of a change, removes the listeners named, itself too,
// and adds one more.
class Leaver : public TextListener
{
public:
    Leaver(TextModel &model, std::vector<TextListener *> leaving, TextListener *joining)
        : model_(model), leaving_(std::move(leaving)), joining_(joining)
    {
    }

    void textChanged(const TextChange &) override
    {
        for (TextListener *listener : leaving_)
            model_.removeListener(listener);
        if (joining_)
            model_.addListener(std::exchange(joining_, nullptr));
    }
    void selectionChanged() override {}

private:
    TextModel &model_;
    std::vector<TextListener *> leaving_;
    TextListener *joining_;
};

// A view may close, and another open, in answer to a change.
TEST(ModelListener, MayLeaveOrJoinWhileTheyHear)
{
    TextModel model;
    ChangeRecorder before;
    ChangeRecorder after;
    ChangeRecorder removed;
    ChangeRecorder joining;
    Leaver leaver(model, {&leaver, &removed}, &joining);
    // The order matters: removed stands behind leaver, so it is gone before its turn in the first
    // change, while after shows that the others behind still hear.
    for (TextListener *listener : std::initializer_list<TextListener *>{&before, &leaver, &after, &removed})
        model.addListener(listener);
    model.load("A");
    model.replace(1, 1, "B");
    EXPECT_EQ(before.changes, (std::vector<TextChange>{{0, 0, 1}, {1, 0, 1}}));
    EXPECT_EQ(after.changes, before.changes);
    EXPECT_EQ(removed.changes, std::vector<TextChange>());
    // It joined during the load, so it is not told of the load, only of the next change.
    EXPECT_EQ(joining.changes, (std::vector<TextChange>{{1, 0, 1}}));
    // nor the selection of the change during which it was removed
    EXPECT_EQ(removed.selections, 0);
    model.removeListener(&before);
    model.removeListener(&after);
    model.removeListener(&joining);
}

// An input method's commit takes the selection away, then replaces a span
// beside it: a view and a screen reader hear of that once, as one change
// of the text as it was before.
TEST(ModelAction, ReachesTheListenersOnceWithTheTextAsItWasBefore)
{
    TextModel model;
    loaded(model, "AB\r\nCD");
    model.select({1, 4});
    const quint64 revision = model.revision();
    ChangeRecorder recorder;
    RemovalReader reader(model);
    model.addListener(&recorder);
    model.addListener(&reader);
    QByteArray meanwhile;
    model.inOneStep([&] {
        model.replaceSelection("");
        meanwhile = model.wholeText();
        model.replace(2, 2, "xy");
        model.select({0, 1});
    });
    EXPECT_EQ(meanwhile, "ACD");
    expectState(model, "ACxyD", {0, 1});
    expectLinesOf(model, "ACxyD");
    // In the old text the action touches 1 to 5: the selection 1 to 4, then the insertion behind
    // C, which was at 4. Those 4 bytes, B, the break and C, become the 3 of Cxy, so C counts as
    // replaced though it stays.
    EXPECT_EQ(recorder.changes, (std::vector<TextChange>{{1, 4, 3}}));
    EXPECT_EQ(recorder.selections, 1);
    EXPECT_EQ(reader.coming, reader.made);
    EXPECT_EQ(reader.removed, (std::vector<QByteArray>{"B\r\nC"}));
    EXPECT_EQ(model.revision(), revision + 1);
    EXPECT_TRUE(model.modified());

    model.undo();
    expectState(model, "AB\r\nCD", {1, 4});
    EXPECT_FALSE(model.canUndo());
    model.redo();
    // as after a single edit: the caret where the last edit left it
    expectState(model, "ACxyD", {4, 4});
    model.removeListener(&recorder);
    model.removeListener(&reader);
}

TEST(ModelAction, IsOneStepThatJoinsTheStepBeforeAsItsFirstEditAloneWould)
{
    TextModel model;
    loaded(model, "");
    model.replaceSelection("ab", EditKind::Typing);
    // goes on where the typing left the caret
    model.inOneStep([&] {
        model.replaceSelection("c", EditKind::Typing);
        model.replace(0, 1, "A", EditKind::Typing);
    });
    // begins elsewhere, and is of two kinds, so no typing joins it
    model.select({3, 3});
    model.inOneStep([&] {
        model.replace(0, 0, "<", EditKind::Other);
        model.replaceSelection("d", EditKind::Typing);
    });
    model.replaceSelection("e", EditKind::Typing);
    expectState(model, "<deAbc", {3, 3});

    std::vector<QByteArray> undone;
    while (model.canUndo()) {
        model.undo();
        undone.push_back(model.wholeText());
    }
    // Three steps: e; the action with < and d; and ab, c and A together, since the first action
    // went on from the typing.
    EXPECT_EQ(undone, (std::vector<QByteArray>{"<dAbc", "Abc", ""}));
}

TEST(ModelAction, ThatThrowsLeavesTheModelAsItWasAndTellsNothing)
{
    TextModel model;
    loaded(model, "AB\r\nCD");
    // Leaves a step to redo. The undo also leaves the modified flag raised, so it is lowered next;
    // the end can then show that both outlast the failed action.
    model.replace(0, 0, "x");
    model.undo();
    model.setModified(false);
    model.select({1, 4});
    const quint64 revision = model.revision();
    ChangeRecorder recorder;
    model.addListener(&recorder);
    const auto failing = [&] {
        // On their own these would drop the redo, add lines and move the caret; the throw after
        // them has to take all of it back.
        model.replaceSelection("new\r\nlines\r\n");
        model.select({0, 2});
        model.moveSelection(9);
        throw std::runtime_error("in the middle of an action");
    };
    EXPECT_THROW(model.inOneStep(failing), std::runtime_error);
    expectState(model, "AB\r\nCD", {1, 4});
    expectLinesOf(model, "AB\r\nCD");
    EXPECT_EQ(recorder.changes, std::vector<TextChange>());
    EXPECT_EQ(recorder.selections, 0);
    EXPECT_EQ(model.revision(), revision);
    EXPECT_FALSE(model.modified());
    EXPECT_FALSE(model.canUndo());
    // An edit drops what could be redone, so this works only if the failed action gave that step
    // back too.
    model.redo();
    expectState(model, "xAB\r\nCD", {1, 1});
    model.removeListener(&recorder);
}

TEST(ModelAction, OneInsideAnotherIsPartOfItAndASelectionAloneIsHeardOnce)
{
    TextModel model;
    loaded(model, "ABC");
    ChangeRecorder recorder;
    model.addListener(&recorder);
    model.inOneStep([&] {
        model.select({0, 1});
        model.inOneStep([&] { model.select({1, 2}); });
        model.select({2, 3});
    });
    EXPECT_EQ(recorder.selections, 1);
    // back where it was: nothing to hear
    model.inOneStep([&] {
        model.select({0, 0});
        model.select({2, 3});
    });
    EXPECT_EQ(recorder.selections, 1);
    EXPECT_EQ(recorder.changes, std::vector<TextChange>());
    EXPECT_FALSE(model.canUndo());

    // inOneStep passes on what its function returns, here replace's own answer through two levels.
    const bool entered = model.inOneStep([&] {
        model.replace(0, 0, "x");
        return model.inOneStep([&] { return model.replace(4, 4, "y"); });
    });
    EXPECT_TRUE(entered);
    expectState(model, "xABCy", {5, 5});
    // x goes in before A and y after C, so the one span that holds both is all 3 old bytes, now 5.
    EXPECT_EQ(recorder.changes, (std::vector<TextChange>{{0, 3, 5}}));
    model.undo();
    expectState(model, "ABC", {2, 3});
    EXPECT_FALSE(model.canUndo());
    model.removeListener(&recorder);
}

// An undo, a redo or a load would take away what the action's edits stand
// on: a debug build stops there, and a release build refuses it.
TEST(ModelAction, MayNotUndoRedoOrLoadInTheMiddle)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::pair<const char *, std::function<void(TextModel &)>> changes[] = {
        {"undo", [](TextModel &model) { model.undo(); }},
        {"redo", [](TextModel &model) { model.redo(); }},
        {"load", [](TextModel &model) { model.load("x"); }},
    };
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        TextModel model;
        loaded(model, "AB");
        model.replace(0, 0, "1");
        model.replace(0, 0, "2");
        // Leaves one step to undo and one to redo before the action begins.
        model.undo();
        const auto action = [&model, &change] {
            model.inOneStep([&] {
                model.replace(3, 3, "z");
                change(model);
            });
        };
#ifdef QT_NO_DEBUG
        action();
        expectState(model, "1ABz", {4, 4});
        // The edit that enters z drops the step that could be redone, as an edit outside an action
        // does.
        EXPECT_FALSE(model.canRedo());
        model.undo();
        expectState(model, "1AB", {1, 1});
#else
        EXPECT_DEATH(action(), "in the middle of an action");
#endif
    }
}

} // namespace
