/*
 * Times the find bar in a real window, from a key to the paint of the widget that shows its
 * result. The rare word's place is first worked out by FindFloor, which also gives the time to
 * compare with; SelectionWatch then waits until the viewer has selected just that place and
 * painted it. Typing, Enter and F3 are measured one after the other on the same form, so each part
 * first resets the selection, and a new query where it needs one. Bare line edit keys and Down
 * keys in the viewer serve as the other floors.
 */
#include "BenchData.h"
#include "FindFloor.h"
#include "FormDriving.h"
#include "Measure.h"
#include "PaintWatch.h"
#include "ResultTable.h"
#include "Sections.h"

#include "forms/DesktopServices.h"
#include "forms/FindBar.h"
#include "forms/FindField.h"
#include "forms/MemoPane.h"
#include "forms/Unit1.h"
#include "text/model/TextListener.h"
#include "text/model/TextModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <stdexcept>

namespace {

constexpr qsizetype bigBase = 256LL * 1024 * 1024;
// Plain letters without marks, which have to find "GŻEGŻÓŁKA". Being Latin-1, they can be sent as
// single key clicks.
const QString typedQuery = QStringLiteral("gzegzolka");
// a word on nearly every screen of a typical base
const QString frequentWord = QStringLiteral("nie");

// Tells the viewer's paint count at the last change of the selection, so a
// paint after it is known to show the new match.
class SelectionWatch final : public TextListener
{
public:
    // Listens from construction to destruction, so the model and the paint watch must outlive this
    // object.
    SelectionWatch(TextModel &model, const PaintWatch &paints) : model_(model), paints_(paints) { model_.addListener(this); }
    ~SelectionWatch() override { model_.removeListener(this); }

    // Handles events until the selection is match and the viewer painted after it chose it.
    void waitForPaintOf(const TextSelection &match) const
    {
        const auto start = Clock::now();
        // Both parts are needed: the right selection may not be on the screen yet, and a paint may
        // still show the old one. If the selection changed at paint 41, the wait ends from paint
        // 42 on.
        while (!(model_.selection() == match && paints_.paints() > paintsAtChange_)) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            if (millisecondsSince(start) > 60000)
                throw std::runtime_error("the match was not painted within a minute");
        }
    }

private:
    void textChanged(const TextChange &) override {}
    // Each change moves the mark, so a paint that came before the latest selection does not count.
    void selectionChanged() override { paintsAtChange_ = paints_.paints(); }

    TextModel &model_;
    const PaintWatch &paints_;
    int paintsAtChange_ = 0;
};

// Handles events until ms have passed since start.
void handleEventsUntil(Clock::time_point start, double ms)
{
    // Counts from start, not from the call: if a key took 20 ms of its 75, only 55 are left to
    // wait.
    while (millisecondsSince(start) < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 1);
}

// Sends text if there is one, and key otherwise; with text, key is not used. The key must lead to
// a paint of the watched widget, since the wait is for one.
double timeKeyOn(QWidget &widget, const PaintWatch &watch, Qt::Key key, QChar text = {})
{
    const int before = watch.paints();
    const auto start = Clock::now();
    if (text.isNull())
        QTest::keyClick(&widget, key);
    else
        QTest::keyClick(&widget, text.toLatin1());
    watch.waitForPaintAfter(before);
    return millisecondsSince(start);
}

void addPercentileRow(ResultTable &table, const std::string &figure, const Samples &steps, const std::string &floorName,
                      const Samples &floor, double mostMs)
{
    // The steps' 95th percentile is set against the floor's median, so the ratio is stricter than
    // one of two medians.
    table.add({figure + ", 95th percentile", sizeLabel(bigBase), timeLabel(steps.percentile(95)), "", floorName,
               timeLabel(floor.median()), ratioLabel(steps.percentile(95) / floor.median()),
               verdict(format("≤ %.0f ms", mostMs), steps.percentile(95) <= mostMs)});
}

// A letter typed into a bare line edit of the bar's size, alone on the screen, until it painted.
Samples bareLineEditKeys()
{
    QLineEdit bare;
    bare.resize(300, 24);
    showAndWait(bare);
    const PaintWatch paints(&bare);
    Samples keys;
    for (int run = 0; run < 6; ++run) {
        bare.clear();
        // Handles the events of the clearing first, so that its paint is less likely to be taken
        // for the first letter's.
        QApplication::processEvents();
        for (const QChar letter : typedQuery) {
            // The first run only warms up; the other five give 45 samples for the nine letters.
            const double ms = timeKeyOn(bare, paints, Qt::Key_unknown, letter);
            if (run > 0)
                keys.add(ms);
        }
    }
    return keys;
}

// The window over a base of 256 MiB with one rare word at 99.5 %, the find bar open.
void measureTheBar(ResultTable &table)
{
    const Samples bareKeys = bareLineEditKeys();
    QByteArray text = typicalBaseWithOneRareWord(bigBase);
    const qsizetype wordLength = typedQuery.size();
    FindFloor floor(FindQuery(typedQuery, {}));
    // Serves as the expected place of the match, independent of the finder that the window uses.
    const qsizetype at = floor.first(text);
    if (at < 0)
        throw std::runtime_error("the rare word is missing");
    const Samples floorRuns = timeRuns(7, [&] { floor.first(text); });

    const TempFolder folder;
    folder.write(QStringLiteral("a.txt"), text);
    // The window reads the file itself, so this copy of 256 MiB is dropped before it opens.
    text.clear();
    DesktopServices services;
    TForm1 form(programIn(folder.path()), services.forMainWindow());
    showAndWait(form);
    form.activateWindow();
    const PaintWatch viewer(form.Memo1->viewport());
    timeShow(form, viewer, 0);
    TextModel &model = form.Memo1->model();
    const SelectionWatch selection(model, viewer);
    // Offsets are in bytes; the code page has one byte per letter, so the query's nine letters
    // span nine bytes.
    const TextSelection match{at, at + wordLength};

    form.Memo1->setFocus();
    // Sent to the window and not to a widget, so the program's own shortcut opens the bar.
    QTest::keyClick(form.windowHandle(), Qt::Key_F, Qt::ControlModifier);
    FindField &field = *form.FindBar1->field;
    const PaintWatch fieldPaints(&field);

    // typing, a key each 75 ms, from the start of the text
    Samples keys;
    Samples lastKey;
    for (int run = 0; run < 6; ++run) {
        field.clear();
        // Without this the match of the run before would still be selected, and the wait for it
        // could end at once.
        model.select({0, 0});
        emit form.FindBar1->queryEdited();
        QApplication::processEvents();
        Clock::time_point last;
        for (const QChar letter : typedQuery) {
            // Overwritten by each letter, so after the loop it holds the moment of the last key.
            last = Clock::now();
            const double ms = timeKeyOn(field, fieldPaints, Qt::Key_unknown, letter);
            if (run > 0)
                keys.add(ms);
            // No pause after the last letter: the wait for the match begins at once.
            if (letter != typedQuery.back())
                handleEventsUntil(last, 75);
        }
        // The match is nine bytes long, so a shorter one selected for a part of the query does not
        // end the wait.
        selection.waitForPaintOf(match);
        if (run > 0)
            lastKey.add(millisecondsSince(last));
    }
    addPercentileRow(table, "typing \"gzegzolka\", a key each 75 ms: key → field painted", keys,
                     "bare QLineEdit: key → painted", bareKeys, 16);
    table.addTimed("the same: last key → match painted", bigBase, lastKey, "fold table + memmem", floorRuns,
                   verdict("≤ 100 ms", lastKey.median() <= 100));

    // Enter in the field from the text's start; the first run warms the caches
    Samples enter;
    for (int run = 0; run < 8; ++run) {
        model.select({0, 0});
        // The move back to the start is handled before the clock starts and is not part of the
        // figure.
        QApplication::processEvents();
        const auto start = Clock::now();
        QTest::keyClick(&field, Qt::Key_Return);
        selection.waitForPaintOf(match);
        if (run > 0)
            enter.add(millisecondsSince(start));
    }
    // Both limits must hold: with a floor of 40 ms, Enter has to stay within 60 ms, and with one
    // of 80 ms within 100.
    table.addTimed("Enter → the match at 99.5 % painted", bigBase, enter, "fold table + memmem", floorRuns,
                   verdict("≤ 1.5× and ≤ 100 ms", enter.median() <= 1.5 * floorRuns.median() && enter.median() <= 100));

    // F3 from match to match of a frequent word, each within the next screen
    field.setText(frequentWord);
    model.select({0, 0});
    emit form.FindBar1->queryEdited();
    QApplication::processEvents();
    form.Memo1->setFocus();
    Samples down;
    // Down moves the caret by a row and is the floor for F3, which also has to show a place near
    // the last one.
    for (int run = 0; run < 101; ++run)
        down.add(timeKey(*form.Memo1, viewer, Qt::Key_Down));
    // How many whole rows fit the viewport, the limit for how far a match may lie from the one
    // before.
    const int rowsOnScreen = form.Memo1->viewport()->height() / form.Memo1->fontMetrics().lineSpacing();
    Samples f3;
    for (int run = 0; run < 201; ++run) {
        const TextSelection before = model.selection();
        const auto start = Clock::now();
        QTest::keyClick(form.windowHandle(), Qt::Key_F3);
        // The next match may be selected only after the key click has returned, so events are
        // handled until the selection moves.
        while (model.selection() == before)
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        selection.waitForPaintOf(model.selection());
        f3.add(millisecondsSince(start));
        // A longer jump would be a different job from the Down key it is compared with, so the run
        // stops instead of mixing the two.
        if (model.lineOf(model.selection().start()) - model.lineOf(before.start()) > rowsOnScreen)
            throw std::runtime_error("the next match lies beyond the next screen");
    }
    table.addTimed("F3 → the next match painted, within the next screen, median", 0, f3, "viewer: Down → paint",
                   down);
    addPercentileRow(table, "F3 → the next match painted", f3, "viewer: Down → paint", down, 16);
}

} // namespace

void runFindBarBench(ResultTable &table)
{
    table.section("Find: the bar in the window",
                  "The program's window over a base of 256 MiB with one rare word at 99.5 %, on the offscreen "
                  "platform; a key is timed until the widget that shows its result has painted. The floors: "
                  "the engine's (a fold table + memmem on one thread over the same bytes), a key into a bare "
                  "line edit for the field, and a Down key in the viewer for F3.");
    measureTheBar(table);
    table.flush();
}
