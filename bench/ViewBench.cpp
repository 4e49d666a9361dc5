#include "BenchData.h"
#include "FormDriving.h"
#include "PaintWatch.h"
#include "ResultTable.h"
#include "Sections.h"

#include "forms/MemoPane.h"
#include "forms/Unit1.h"

#include <QApplication>
#include <QTest>
#include <QThread>

#include <functional>
#include <utility>

namespace {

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

// The milliseconds from the click (a double click with doubled) at point to
// the viewer's next paint.
double timeClick(MemoPane &pane, const PaintWatch &watch, QPoint point, bool doubled)
{
    const int before = watch.paints();
    const auto start = Clock::now();
    if (doubled)
        QTest::mouseDClick(pane.viewport(), Qt::LeftButton, {}, point);
    else
        QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, point);
    watch.waitForPaintAfter(before);
    return millisecondsSince(start);
}

// Lets the time for a further click of the same series run out.
void endClickSeries()
{
    QThread::msleep(QApplication::doubleClickInterval() + 20);
    QCoreApplication::processEvents();
}

// Word keys and clicks in the middle of the line of one line's base, each
// timed to the viewer's next paint.
void wordsIn(ResultTable &table, MemoPane &pane, const PaintWatch &watch)
{
    placeCaret(pane, watch, pane.model().size() / 2);
    Samples right;
    for (int i = 0; i < 201; ++i)
        right.add(timeKey(pane, watch, Qt::Key_Right, Qt::ControlModifier));
    table.add(percentileRow("Ctrl+Right → paint (one line)", right, "95th ≤ 2 ms", 2));
    Samples rubOut;
    for (int i = 0; i < 201; ++i)
        rubOut.add(timeKey(pane, watch, Qt::Key_Backspace, Qt::ControlModifier));
    table.add(percentileRow("Ctrl+Backspace → paint (one line)", rubOut, "95th ≤ 2 ms", 2));

    // Words on another row each time, so that every click changes the selection.
    const int rowHeight = pane.fontMetrics().lineSpacing();
    const auto pointOf = [rowHeight](int i) {
        return QPoint(40 + 13 * (i % 7), rowHeight / 2 + 4 + rowHeight * (i % 9));
    };
    Samples doubles;
    Samples triples;
    for (int i = 0; i < 51; ++i) {
        doubles.add(timeClick(pane, watch, pointOf(i), true));
        triples.add(timeClick(pane, watch, pointOf(i), false));
        endClickSeries();
    }
    table.add(percentileRow("double click → paint (one line)", doubles, "95th ≤ 2 ms", 2));
    table.add(percentileRow("triple click → paint (one line)", triples, "95th ≤ 2 ms", 2));
}

// Enter in the middle of the base of lines, the screen full of short lines
// that each move a row down; each line break taken back before the next, untimed.
void enterIn(ResultTable &table, MemoPane &pane, const PaintWatch &watch)
{
    placeCaret(pane, watch, pane.model().lineStart(pane.model().lineCount() / 2));
    Samples enters;
    for (int i = 0; i < 201; ++i) {
        enters.add(timeKey(pane, watch, Qt::Key_Return));
        timeKey(pane, watch, Qt::Key_Backspace);
    }
    table.add(percentileRow("Enter → paint in a screen of short lines (lines)", enters, "95th ≤ 2 ms", 2));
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

    table.section("Words and lines in the viewer: key or click → the viewer's paint in a shown 256 MiB base",
                  "In the middle of the one line of 256 MiB: Ctrl+Right and Ctrl+Backspace 201 times each, "
                  "then 51 double clicks on words of the rows in view, each followed by the click that makes "
                  "it a triple click. In the middle of the base of lines: Enter 201 times, each taken back by "
                  "an untimed Backspace.");
    inLargeBases([&table](TForm1 &form, const PaintWatch &watch, int row, const char *) {
        timeShow(form, watch, row);
        form.Memo1->setFocus();
        QCoreApplication::processEvents();
        if (row == 0)
            enterIn(table, *form.Memo1, watch);
        else
            wordsIn(table, *form.Memo1, watch);
    });
    table.flush();
}
