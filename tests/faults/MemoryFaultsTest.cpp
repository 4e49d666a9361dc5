// Memory that is not to be had in the middle of an edit: every allocation of
// an operation of the text model fails in turn, and each time the model must
// be exactly as before it, its history included, and have told no listener
// of a change. (The allocator cannot be replaced under AddressSanitizer.)
#if !defined(__SANITIZE_ADDRESS__)

#include "support/FailingAllocation.h"
#include "support/QtPrinters.h"
#include "text/model/TextModel.h"

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <vector>

namespace {

// Everything of a model that a user or a view can see, its lines as its
// index answers them and as the text has them.
struct ModelState
{
    QByteArray text;
    TextSelection selection;
    bool modified = false;
    bool canUndo = false;
    bool canRedo = false;
    // Both line lists hold two numbers for each line, its start and then its length without the
    // line break. The first list comes from the model's answers, the second from the text alone.
    std::vector<qsizetype> indexedLines;
    std::vector<qsizetype> textLines;
    qsizetype weight = 0;
    qsizetype characters = 0;

    // Compares every member, so a field added here becomes part of each check below without
    // further work.
    friend bool operator==(const ModelState &, const ModelState &) = default;
};

// Takes a snapshot by reading alone, so it can be called before and after an operation without
// moving the model in its history.
ModelState stateOf(const TextModel &model)
{
    // The values follow the order in which the members are declared; the two empty braces are the
    // line lists, filled below.
    ModelState state{model.wholeText(), model.selection(), model.modified(), model.canUndo(), model.canRedo(),
                     {}, {}, model.weightInAll(), model.characterCount()};
    for (qsizetype line = 0; line < model.lineCount(); ++line) {
        state.indexedLines.push_back(model.lineStart(line));
        state.indexedLines.push_back(model.lineLength(line));
    }
    qsizetype start = 0;
    // Splitting at the line feed leaves the carriage return on the piece, so it is taken off the
    // length but counted in the next start. "ab\r\ncd" gives 0, 2 for the first line and 4, 2 for
    // the second. A text that ends in a line break has an empty last line, and an empty text has
    // one line, 0, 0.
    for (const QByteArray &line : state.text.split('\n')) {
        state.textLines.push_back(start);
        state.textLines.push_back(line.endsWith('\r') ? line.size() - 1 : line.size());
        start += line.size() + 1;
    }
    return state;
}

// Prints sizes instead of the text, which can run to thousands of lines in these tests. The line
// lists are halved because each line has two entries.
void PrintTo(const ModelState &state, std::ostream *out)
{
    *out << state.text.size() << " bytes, selection " << state.selection.anchor << "-" << state.selection.caret
         << (state.modified ? ", modified" : "") << ", " << state.indexedLines.size() / 2 << " lines indexed, "
         << state.textLines.size() / 2 << " in the text";
}

// The model's states along its history: undone to the start, then redone to
// the end.
std::vector<ModelState> historyOf(TextModel &model)
{
    // The state the model is in at the call is not recorded, and the model is left at the far end
    // of its history, not where it was. Callers therefore compare stateOf first and call this
    // last.
    std::vector<ModelState> states;
    while (model.canUndo()) {
        model.undo();
        states.push_back(stateOf(model));
    }
    while (model.canRedo()) {
        model.redo();
        states.push_back(stateOf(model));
    }
    return states;
}

// Adds up the calls of both kinds in one number, so that zero means no listener heard anything. It
// keeps a reference to the model and leaves its list on destruction, so it must be declared after
// the model and die before it.
class HeardChanges final : public TextListener
{
public:
    explicit HeardChanges(TextModel &model) : model_(model) { model_.addListener(this); }
    ~HeardChanges() override { model_.removeListener(this); }

    void textChanged(const TextChange &) override { ++heard; }
    void selectionChanged() override { ++heard; }

    int heard = 0;

private:
    TextModel &model_;
};

// Lines enough for the line index to hold several blocks of them.
QByteArray manyLines(int count, const QByteArray &word)
{
    QByteArray text;
    // The number makes each line different, so lines that change places show in a comparison. Two
    // lines of "a" give "a0\r\na1\r\n".
    for (int line = 0; line < count; ++line)
        text += word + QByteArray::number(line) + "\r\n";
    return text;
}

// One case of the test: setUp brings a new model to the starting point with memory at hand, and
// operation is the part whose allocations fail. setUp runs again for each attempt and must give
// the same state every time, since the attempts are compared with one reference.
struct ModelOperation
{
    const char *name;
    std::function<void(TextModel &)> setUp;
    std::function<void(TextModel &)> operation;
};

// Gives a failed test the case's name in place of a dump of its bytes.
void PrintTo(const ModelOperation &operation, std::ostream *out)
{
    *out << operation.name;
}

class MemoryFaults : public testing::TestWithParam<ModelOperation>
{
};

// Runs the operation on a new model for each attempt, failing the first allocation, then the
// second, and so on, until an attempt meets no failure. With three allocations, attempts 0, 1 and
// 2 fail and attempt 3 runs whole.
TEST_P(MemoryFaults, AnOperationWhoseMemoryIsNotToBeHadChangesNothing)
{
    const ModelOperation &step = GetParam();
    // lines weighed as a view weighs them, so that a long one weighs more than one
    constexpr qsizetype bytesPerWeight = 4096;
    TextModel reference;
    reference.setBytesPerWeight(bytesPerWeight);
    step.setUp(reference);
    // The history that setUp alone leaves. Walking it changes the model, so a separate one is used
    // for it, with the same weight setting because the weight is part of the compared state.
    const std::vector<ModelState> referenceHistory = historyOf(reference);

    for (long nth = 0;; ++nth) {
        // Ends the test if the attempts would otherwise go on without one that runs whole.
        ASSERT_LT(nth, 10000) << "the operation never ran whole";
        TextModel model;
        model.setBytesPerWeight(bytesPerWeight);
        step.setUp(model);
        const ModelState before = stateOf(model);
        // Listens only from here on, so what setUp changed is not counted.
        HeardChanges heard(model);
        bool threw = false;
        bool failed = false;
        {
            // Lives only around the operation: the checks below allocate memory themselves.
            // Whether the failure came about has to be asked before the object goes.
            const FailingAllocation failing = FailingAllocation::nth(nth);
            try {
                step.operation(model);
            } catch (const std::bad_alloc &) {
                threw = true;
            }
            failed = failing.failed();
        }
        // The operation finished before reaching allocation nth, so nth is also the number of
        // allocations it made.
        if (!failed) {
            RecordProperty("allocations", int(nth));
            break;
        }
        // The allocation failed but no exception came out, so the operation coped without that
        // memory and may rightly have changed the model.
        if (!threw)
            continue;
        SCOPED_TRACE(testing::Message() << "allocation " << nth << " failed");
        EXPECT_EQ(stateOf(model), before);
        EXPECT_EQ(heard.heard, 0);
        // Comes after the other checks because it moves the model. It also shows that undo and
        // redo still work after the failure.
        EXPECT_EQ(historyOf(model), referenceHistory);
        // Stops at the first allocation that breaks the rule, as later ones would mostly repeat
        // the same report.
        if (HasFailure())
            return;
    }
}

const QByteArray shortText("Przychodzi baba do lekarza.\r\nA lekarz też baba.");
// made before any allocation fails, so that each fails in the model
const QByteArray pastedLines = manyLines(5000, "b");
// Each count gives "nowy\n0\r\n", so the loaded text mixes bare line feeds with full line breaks.
const QByteArray loadedLines = manyLines(3000, "nowy\n");

INSTANTIATE_TEST_SUITE_P(Model, MemoryFaults,
    testing::Values(
        ModelOperation{"TypingOnInARun",
                       [](TextModel &m) {
                           m.load(shortText);
                           m.select({4, 4});
                           m.replaceSelection("ab", EditKind::Typing);
                       },
                       [](TextModel &m) { m.replaceSelection("c", EditKind::Typing); }},
        ModelOperation{"ReplacingLinesOfManyBlocks",
                       [](TextModel &m) {
                           m.load(manyLines(9000, "wiersz "));
                           m.select({100, m.lineStart(7000) + 3});
                       },
                       [](TextModel &m) { m.replaceSelection("nowy\r\nwiersz\r\n"); }},
        ModelOperation{"PastingLinesThatSplitABlock",
                       [](TextModel &m) {
                           m.load(manyLines(3000, "a"));
                           m.select({50, 50});
                       },
                       [](TextModel &m) { m.replaceSelection(pastedLines); }},
        // a block left with a few lines joins the next one, the last block the one before
        ModelOperation{"RemovingLinesSoABlockJoinsTheNext",
                       [](TextModel &m) {
                           m.load(manyLines(1000, "a"));
                           // Takes out 240 lines near the start, 10 to 249.
                           m.select({m.lineStart(10), m.lineStart(250)});
                       },
                       [](TextModel &m) { m.replaceSelection(""); }},
        ModelOperation{"RemovingLinesSoTheLastBlockJoinsTheOneBefore",
                       [](TextModel &m) {
                           m.load(manyLines(1000, "a"));
                           m.select({m.lineStart(790), m.lineStart(990)});
                       },
                       [](TextModel &m) { m.replaceSelection(""); }},
        ModelOperation{"Undo",
                       [](TextModel &m) {
                           m.load(manyLines(5000, "a"));
                           m.select({10, m.lineStart(4500)});
                           m.replaceSelection("x\r\ny");
                           m.replaceSelection(manyLines(3000, "c"));
                       },
                       [](TextModel &m) { m.undo(); }},
        ModelOperation{"Redo",
                       [](TextModel &m) {
                           m.load(manyLines(5000, "a"));
                           m.select({10, m.lineStart(4500)});
                           m.replaceSelection("x\r\ny");
                           // Puts the large replacement among the steps to redo, where a failed
                           // redo must leave it.
                           m.undo();
                       },
                       [](TextModel &m) { m.redo(); }},
        ModelOperation{"MovingTheSelection",
                       [](TextModel &m) {
                           m.load(manyLines(5000, "a"));
                           m.select({m.lineStart(10), m.lineStart(2500)});
                       },
                       [](TextModel &m) { m.moveSelection(m.lineStart(4900) + 1); }},
        ModelOperation{"UndoingAMove",
                       [](TextModel &m) {
                           m.load(manyLines(5000, "a"));
                           m.select({m.lineStart(4000), m.lineStart(4990)});
                           m.moveSelection(m.lineStart(20));
                       },
                       [](TextModel &m) { m.undo(); }},
        // an input method's commit, or a drop, as one change
        ModelOperation{"AnAction",
                       [](TextModel &m) {
                           m.load(manyLines(5000, "a"));
                           m.select({m.lineStart(10), m.lineStart(2500)});
                       },
                       [](TextModel &m) {
                           // A failure in a later edit must also take back the edits before it,
                           // since the exception leaves the whole action.
                           m.inOneStep([&m] {
                               m.replaceSelection("");
                               m.replace(m.lineStart(4000), m.lineStart(4000), pastedLines);
                               m.select({m.lineStart(20), m.lineStart(3000)});
                               m.moveSelection(m.lineStart(5));
                           });
                       }},
        ModelOperation{"UndoingAnAction",
                       [](TextModel &m) {
                           m.load(manyLines(5000, "a"));
                           m.select({m.lineStart(10), m.lineStart(2500)});
                           m.inOneStep([&m] {
                               m.replaceSelection("x\r\ny");
                               m.replace(m.lineStart(4000), m.lineStart(4000), pastedLines);
                           });
                       },
                       [](TextModel &m) { m.undo(); }},
        ModelOperation{"Loading",
                       [](TextModel &m) {
                           m.load(shortText);
                           // Gives the model a change and a step to undo, both of which a failed
                           // load must keep.
                           m.replaceSelection("ab", EditKind::Typing);
                       },
                       [](TextModel &m) { m.load(loadedLines); }}),
    [](const testing::TestParamInfo<ModelOperation> &info) { return info.param.name; });

// A view runs each edit of an action as it runs one alone: one that fails
// for want of memory changes nothing, and what the action's other edits did
// still reaches the listeners, as one change.
TEST(MemoryFaultsInAnAction, AnEditThatFailsChangesNothingAndTheOthersStayOneChange)
{
    const auto setUp = [](TextModel &m) {
        m.load(manyLines(3000, "a"));
        m.select({m.lineStart(10), m.lineStart(20)});
    };
    const auto removed = [](TextModel &m) { m.replaceSelection("", EditKind::Typing); };
    const auto pasted = [](TextModel &m) { m.replace(m.lineStart(2000), m.lineStart(2000), pastedLines, EditKind::Typing); };
    // The expected outcome when only the paste fails: the removal alone, still run as one action
    // so that its history has the same shape.
    TextModel removedAlone;
    setUp(removedAlone);
    removedAlone.inOneStep([&] { removed(removedAlone); });
    const ModelState afterRemoval = stateOf(removedAlone);
    const std::vector<ModelState> historyAfterRemoval = historyOf(removedAlone);

    for (long nth = 0;; ++nth) {
        ASSERT_LT(nth, 10000) << "the action never ran whole";
        TextModel model;
        setUp(model);
        const ModelState before = stateOf(model);
        HeardChanges heard(model);
        bool threw = false;
        bool failedInside = false;
        bool failed = false;
        {
            const FailingAllocation failing = FailingAllocation::nth(nth);
            try {
                model.inOneStep([&] {
                    removed(model);
                    try {
                        // Caught inside the action, so the action ends normally and keeps the
                        // removal.
                        pasted(model);
                    } catch (const std::bad_alloc &) {
                        failedInside = true;
                    }
                });
            } catch (const std::bad_alloc &) {
                threw = true;
            }
            failed = failing.failed();
        }
        if (!failed)
            break;
        SCOPED_TRACE(testing::Message() << "allocation " << nth << " failed");
        // The failure came outside the paste, and the exception left the action, so the removal
        // must be gone too. If neither flag is set, the failure was absorbed and there is nothing
        // to compare.
        if (threw) {
            EXPECT_EQ(stateOf(model), before);
            EXPECT_EQ(heard.heard, 0);
        } else if (failedInside) {
            EXPECT_EQ(stateOf(model), afterRemoval);
            // Text and selection calls are counted together, so a failed paste that told listeners
            // anything of its own would raise the number above 2.
            EXPECT_EQ(heard.heard, 2);
            EXPECT_EQ(historyOf(model), historyAfterRemoval);
        }
        if (HasFailure())
            return;
    }
}

} // namespace

#endif
