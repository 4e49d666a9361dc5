#include "BenchData.h"
#include "Floors.h"
#include "ResultTable.h"
#include "Sections.h"

#include "text/model/TextModel.h"

#include <algorithm>
#include <utility>

namespace {

// A key typed at position and the questions a view asks after it.
Samples timeKeys(TextModel &model, qsizetype position)
{
    model.select({position, position});
    return timeRuns(200, [&model] {
        model.replaceSelection("x", EditKind::Typing);
        const qsizetype caret = model.selection().caret;
        const qsizetype line = model.lineOf(caret);
        asm volatile("" ::"r"(model.lineStart(line) + model.characterOf(caret)) : "memory");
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
        const int runs = std::min(runsFor(size), 5);
        const Samples copy = timeRuns(runs, [&] { floors.copyOnce(text); });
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
            const Samples keys = timeKeys(model, at);
            table.add({format("key at the %s, 95th percentile %s", place, timeLabel(keys.percentile(95)).c_str()),
                       sizeLabel(size), timeLabel(keys.median()), "", "", "", "",
                       verdict("95th ≤ 2 ms", keys.percentile(95) <= 2)});
        }
    }
    table.flush();
}
