/*
 * Times the text model without a window: loading a text, typing in it and looking up positions, at
 * three sizes. Loading is set beside a plain memcpy of the same bytes. One loaded model then
 * serves the keys and after them the lookups, so the text grows as the figures are taken, and the
 * lookups run on a model that has had 804 edits.
 */
#include "BenchData.h"
#include "Floors.h"
#include "ResultTable.h"
#include "Sections.h"

#include "text/model/TextModel.h"

#include <algorithm>
#include <utility>

namespace {

// A key typed at position and the questions a view asks after it: Enter
// changes the number of lines, so the index splits its blocks now and then.
Samples timeKeys(TextModel &model, qsizetype position, const char *key)
{
    // The position is set once, and each run types at the caret the one before left. With the
    // warm-up that makes 201 keys.
    model.select({position, position});
    return timeRuns(200, [&model, key] {
        model.replaceSelection(key, EditKind::Typing);
        const qsizetype caret = model.selection().caret;
        const qsizetype line = model.lineOf(caret);
        // Using the sum here keeps the compiler from dropping the lookups that make it.
        asm volatile("" ::"r"(model.lineStart(line) + model.characterOf(caret)) : "memory");
    });
}

// The line, its start and the character offset of positions spread over the
// whole text, as a screen reader's walk or a jump asks them.
Samples timeLookups(const TextModel &model)
{
    constexpr qsizetype lookups = 1000;
    return timeRuns(20, [&model] {
        for (qsizetype i = 0; i < lookups; ++i) {
            // Dividing first rounds the step down: for a size of 1,048,576 it is 1,048, and the
            // last position asked is 1,046,952, inside the text.
            const qsizetype position = model.size() / lookups * i;
            asm volatile("" ::"r"(model.lineStart(model.lineOf(position)) + model.characterOf(position)) : "memory");
        }
    });
}

} // namespace

void runModelBench(ResultTable &table)
{
    table.section("Text model: line index and edits",
                  "The model takes the load rule's bytes as they are and indexes their lines in one pass, "
                  "checking the pane's rules on the way; a key is one edit of the piece table and the index, "
                  "then the caret's line and character offset.");
    for (const long long size : {benchSizes[1], benchSizes[3], 256LL * 1024 * 1024}) {
        const QByteArray text = typicalBase(qsizetype(size), 11);
        Floors floors(size);
        // runsFor() gives 7 at the least, so this comes to 5 at each size.
        const int runs = std::min(runsFor(size), 5);
        const Samples copy = timeRuns(runs, [&] { floors.copyOnce(text); });
        // A new model for each run, so that load() does not meet the text of the run before; its
        // destruction falls within the time as well.
        const Samples load = timeRuns(runs, [&] {
            TextModel model;
            model.load(text);
        });
        table.addTimed("load: index the lines", size, load, "one memcpy", copy);

        TextModel model;
        model.load(text);
        const std::pair<const char *, qsizetype> places[] = {
            {"start", 0}, {"middle", model.size() / 2}, {"end", model.size()}};
        for (const auto &[place, at] : places) {
            const Samples keys = timeKeys(model, at, "x");
            table.add({format("key at the %s, 95th percentile %s", place, timeLabel(keys.percentile(95)).c_str()),
                       sizeLabel(size), timeLabel(keys.median()), "", "", "", "",
                       verdict("95th ≤ 2 ms", keys.percentile(95) <= 2)});
        }
        const Samples enters = timeKeys(model, model.size() / 2, "\r\n");
        table.add({format("Enter at the middle, 95th percentile %s", timeLabel(enters.percentile(95)).c_str()),
                   sizeLabel(size), timeLabel(enters.median()), "", "", "", "",
                   verdict("95th ≤ 2 ms", enters.percentile(95) <= 2)});
        const Samples lookups = timeLookups(model);
        table.add({"1000 lookups: a position's line, its start and the character", sizeLabel(size),
                   timeLabel(lookups.median()), "", "", "", "", ""});
    }
    table.flush();
}
