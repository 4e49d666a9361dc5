/*
 * Measures what selecting and copying a whole large text costs in a shown window: memory growth,
 * time to the next paint, and the longest wait a screen reader could meet. For each large base the
 * steps run in a fixed order on the same pane. Memory comes first, while the text is still
 * unedited; the typing runs come next and undo their edits, so that the accessibility questions
 * meet the full text again. Each step adds its own rows and verdict to the shared table.
 */
#include "BenchData.h"
#include "FormDriving.h"
#include "PaintWatch.h"
#include "ResultTable.h"
#include "Sections.h"

#include "forms/MemoPane.h"
#include "forms/Unit1.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <functional>
#include <utility>

namespace {

// Resident memory after Ctrl+A and Ctrl+C, past the pause after which the
// selection is offered, minus what the shown base held before.
long long growthOfSelectAllAndCopy(MemoPane &pane, const PaintWatch &watch)
{
    // a copy of the base shown before keeps that base until the clipboard lets it go
    QGuiApplication::clipboard()->clear();
    // The wait runs the event loop, so work set off by clearing the clipboard can finish before
    // the baseline is read.
    QTest::qWait(100);
    const long long before = residentBytes();
    // The time returned is not needed here; the call serves to press the key and wait for the
    // paint.
    timeKey(pane, watch, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&pane, Qt::Key_C, Qt::ControlModifier);
    QTest::qWait(500);
    // The result is signed: if memory was handed back in the meantime it is below zero, and it
    // then passes the caller's upper limit.
    return residentBytes() - before;
}

// Ctrl+A, Ctrl+C, then the letter x in place of the whole text, taken back
// after each run. The target is on the three keys together, from the press
// of Ctrl+A to the paint after the x, as a user typing on at once feels it.
void selectAllCopyAndType(ResultTable &table, MemoPane &pane, const PaintWatch &watch, const char *kind)
{
    // Both sets are filled in the same run: keys holds the x alone, wholeRuns the span from Ctrl+A
    // on, which includes it.
    Samples keys;
    Samples wholeRuns;
    for (int i = 0; i < 21; ++i) {
        const auto start = Clock::now();
        timeKey(pane, watch, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&pane, Qt::Key_C, Qt::ControlModifier);
        keys.add(timeKey(pane, watch, Qt::Key_X));
        wholeRuns.add(millisecondsSince(start));
        // The count is read before the undo, so a paint that comes during the undo itself still
        // ends the wait. Without that wait, a late paint of the undone text could be taken for the
        // answer to the next run's Ctrl+A.
        const int before = watch.paints();
        pane.model().undo();
        watch.waitForPaintAfter(before);
    }
    // The verdict rests on the 95th percentile of the three keys together, while the value column
    // shows their median.
    table.add({format("Ctrl+A, Ctrl+C, then a key → paint (%s), 95th percentile %s", kind,
                      timeLabel(wholeRuns.percentile(95)).c_str()),
               sizeLabel(largeBaseSize), timeLabel(wholeRuns.median()), "", "", "", "",
               verdict("95th ≤ 16 ms", wholeRuns.percentile(95) <= 16)});
    table.add({format("  the key alone → paint (%s), 95th percentile %s", kind, timeLabel(keys.percentile(95)).c_str()),
               sizeLabel(largeBaseSize), timeLabel(keys.median()), "", "", "", "", ""});
}

// Every question of a screen reader that can ask for much text, asked of the
// whole text or of the middle of it, 21 times each; the row names the slowest.
void askTheWholeText(ResultTable &table, MemoPane &pane, const char *kind)
{
    // Qt keeps the interface it returns, so nothing here deletes it. The pane must offer a text
    // interface, because the questions below go through it.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&pane);
    QAccessibleTextInterface *text = accessible->textInterface();
    const int count = text->characterCount();
    const int middle = count / 2;
    int start = 0;
    int end = 0;
    qsizetype longest = 0;
    // Keeps the greatest answer length over all runs of the questions that return text; the
    // character count returns none and leaves it unchanged.
    const auto answered = [&longest](const QString &answer) { longest = std::max(longest, answer.size()); };
    // The questions hold references to the locals above, so they may run only within this
    // function. The offsets start and end are merely places for Qt to write to; their values are
    // not used.
    const std::pair<const char *, std::function<void()>> questions[] = {
        {"the value", [&] { answered(accessible->text(QAccessible::Value)); }},
        {"text(0, count)", [&] { answered(text->text(0, count)); }},
        {"the character count", [&] { text->characterCount(); }},
        {"no boundary", [&] { answered(text->textAtOffset(middle, QAccessible::NoBoundary, &start, &end)); }},
        {"paragraph", [&] { answered(text->textAtOffset(middle, QAccessible::ParagraphBoundary, &start, &end)); }},
        {"paragraph after", [&] { answered(text->textAfterOffset(middle, QAccessible::ParagraphBoundary, &start, &end)); }},
        {"line", [&] { answered(text->textAtOffset(middle, QAccessible::LineBoundary, &start, &end)); }},
        {"sentence", [&] { answered(text->textAtOffset(middle, QAccessible::SentenceBoundary, &start, &end)); }},
        {"word", [&] { answered(text->textAtOffset(middle, QAccessible::WordBoundary, &start, &end)); }},
        {"attributes", [&] { answered(text->attributes(middle, &start, &end)); }},
    };
    const char *slowestName = "";
    Samples slowest;
    for (const auto &[name, ask] : questions) {
        const Samples samples = timeRuns(21, ask);
        // With >= a tie goes to the later question: slowest runs of 3, 8, 8 and 5 ms name the
        // third. The samples are taken over along with the name, so the median in the row belongs
        // to the same question.
        if (samples.percentile(100) >= slowest.percentile(100)) {
            slowestName = name;
            slowest = samples;
        }
    }
    // Testing the slowest question is enough: if its worst run is within 100 ms, so is every run
    // of the others.
    table.add({format("longest accessibility answer (%s): %s, slowest of 21 %s", kind, slowestName,
                      timeLabel(slowest.percentile(100)).c_str()),
               sizeLabel(largeBaseSize), timeLabel(slowest.median()), "", "", "", "",
               verdict("every ask ≤ 100 ms", slowest.percentile(100) <= 100)});
    table.addNote(format("The longest answer (%s) held %lld characters of %d.", kind, static_cast<long long>(longest), count));
}

// Runs the three measurements on one base. The pane is shown and given the focus first, and
// waiting events are handled, so that the showing does not leak into the first figure.
void selectionIn(ResultTable &table, TForm1 &form, const PaintWatch &watch, int row, const char *kind)
{
    timeShow(form, watch, row);
    MemoPane &pane = *form.Memo1;
    pane.setFocus();
    QCoreApplication::processEvents();
    const long long growth = growthOfSelectAllAndCopy(pane, watch);
    // The ratio is to the base's size. For 256 MiB, or 268,435,456 bytes, the limit of 0.05 allows
    // about 13.4 MB, counted in millions of bytes.
    table.add({format("memory growth after Ctrl+A and Ctrl+C (%s)", kind), sizeLabel(largeBaseSize),
               format("%.3f× (%.1f MB)", double(growth) / double(largeBaseSize), double(growth) / 1e6), "", "", "", "",
               verdict("≤ 0.05×", double(growth) <= 0.05 * double(largeBaseSize))});
    selectAllCopyAndType(table, pane, watch, kind);
    askTheWholeText(table, pane, kind);
}

} // namespace

void runSelectionBench(ResultTable &table)
{
    table.section("Select-all, copy and a screen reader in a shown 256 MiB base",
                  "The program's window shows the file after a click on its entry. Memory: the resident "
                  "memory half a second after Ctrl+A and Ctrl+C, minus what it was before them. Keys: Ctrl+A, "
                  "Ctrl+C, then the letter x in place of the whole text, timed from the press of Ctrl+A to the "
                  "viewer's paint after the x, 21 times, the edit undone between runs. Accessibility: every question that can answer much "
                  "text, asked through Qt's accessibility interface 21 times each, of the whole text or at its "
                  "middle; the row names the slowest question and its slowest run. The offscreen platform has "
                  "no primary selection, so the selection offered after Ctrl+A is not part of these figures. A "
                  "base of lines, then one line of 256 MiB.");
    // The callback gets each large base with its row in the window's list and a label for the
    // table; the rows gather until the flush after the last base.
    inLargeBases([&table](TForm1 &form, const PaintWatch &watch, int row, const char *name) {
        selectionIn(table, form, watch, row, name);
    });
    table.flush();
}
