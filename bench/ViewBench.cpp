#include "BenchData.h"
#include "FormDriving.h"
#include "PaintWatch.h"
#include "ResultTable.h"
#include "Sections.h"

#include "forms/Unit1.h"
#include "text/view/MemoPane.h"

#include <QTest>

#include <functional>
#include <utility>

namespace {

// The milliseconds from a key on the viewer to its next paint.
double timeKey(MemoPane &pane, const PaintWatch &watch, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    const int before = watch.paints();
    const auto start = Clock::now();
    QTest::keyClick(&pane, key, modifiers);
    watch.waitForPaintAfter(before);
    return millisecondsSince(start);
}

ResultTable::Row percentileRow(const std::string &figure, const Samples &samples, const std::string &target,
                               double most)
{
    return {format("%s, 95th percentile %s", figure.c_str(), timeLabel(samples.percentile(95)).c_str()),
            sizeLabel(largeBaseSize), timeLabel(samples.median()), "", "", "", "",
            verdict(target, samples.percentile(95) <= most)};
}

// Puts the caret at position as a click would, and waits for the paint.
void placeCaret(MemoPane &pane, const PaintWatch &watch, qsizetype position)
{
    const int before = watch.paints();
    // the model puts the caret on the nearest place it can stand
    pane.model().select({position, position});
    // the caret may have stood there already
    pane.viewport()->update();
    watch.waitForPaintAfter(before);
}

void keysIn(ResultTable &table, TForm1 &form, const PaintWatch &watch, int row, const char *kind)
{
    const double firstPaint = timeShow(form, watch, row);
    MemoPane &pane = *form.Memo1;
    pane.setFocus();
    QCoreApplication::processEvents();
    const TextModel &model = pane.model();
    // found again after each place's keys, which moved the later places
    const std::pair<const char *, std::function<qsizetype()>> places[] = {
        {"start", [] { return qsizetype(0); }},
        {"middle", [&model] { return model.size() / 2; }},
        {"end", [&model] { return model.size(); }}};
    for (const auto &[place, at] : places) {
        placeCaret(pane, watch, at());
        Samples keys;
        for (int i = 0; i < 201; ++i)
            keys.add(timeKey(pane, watch, Qt::Key_X));
        table.add(percentileRow(format("key → paint at the %s (%s)", place, kind), keys, "95th ≤ 2 ms", 2));
    }

    Samples jumps;
    for (int i = 0; i < 21; ++i) {
        timeKey(pane, watch, Qt::Key_Home, Qt::ControlModifier);
        jumps.add(timeKey(pane, watch, Qt::Key_End, Qt::ControlModifier));
    }
    table.add(percentileRow(format("jump to the end: Ctrl+End → paint (%s)", kind), jumps, "95th ≤ 16 ms", 16));
    table.addNote(format("Click → first paint of the %s: %s.", kind,
                         timeLabel(firstPaint).c_str()));
}

} // namespace

void runViewBench(ResultTable &table)
{
    table.section("Keys in the viewer: key → the viewer's paint in a shown 256 MiB base",
                  "The program's window shows the file after a click on its entry; then the letter x is "
                  "typed 201 times at three places of it, each key timed to the viewer's next paint, and "
                  "Ctrl+End is pressed 21 times from the start. A base of lines, then one line of 256 MiB.");
    inLargeBases([&table](TForm1 &form, const PaintWatch &watch, int row, const char *name) {
        keysIn(table, form, watch, row, name);
    });
    table.flush();
}
