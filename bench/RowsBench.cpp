/*
 * Checks whether typing stays fast once a long scroll has laid out many wrapped lines. Through the
 * real form it times keys at three places, scrolls from top to bottom and times the same keys
 * again. It then builds a model, layouts and scroll of its own, without a pane, and times the
 * scroll bar's update on them. The first keys must come before the scroll, and the number of lines
 * the scroll showed decides how many are laid out in the second part.
 */
#include "BenchData.h"
#include "FormDriving.h"
#include "PaintWatch.h"
#include "ResultTable.h"
#include "Sections.h"

#include "forms/DesktopServices.h"
#include "forms/MemoPane.h"
#include "forms/Unit1.h"
#include "text/model/TextModel.h"
#include "text/view/LineLayouts.h"
#include "text/view/RowScroll.h"

#include <QCoreApplication>
#include <QScrollBar>

#include <functional>
#include <utility>

namespace {

// A base of one joke a line: the typical base with the line breaks inside
// each joke made two spaces, so that most lines wrap; as many bytes.
QByteArray jokePerLineBase(qsizetype size, unsigned seed)
{
    // The blank lines between jokes are set aside as \r\v first, or the second step would make
    // spaces of them too. So a\r\nb\r\n\r\nc becomes a\r\nb\r\vc, then a, two spaces and b\r\vc,
    // and last the same with \r\n before c. The text must have no \r\v of its own.
    return typicalBase(size, seed).replace("\r\n\r\n", "\r\v").replace("\r\n", "  ").replace("\r\v", "\r\n");
}

ResultTable::Row percentileRow(const std::string &figure, const Samples &samples, const std::string &target = {})
{
    return {format("%s, 95th percentile %s", figure.c_str(), timeLabel(samples.percentile(95)).c_str()),
            sizeLabel(largeBaseSize), timeLabel(samples.median()), "", "", "", "", target};
}

// Puts the caret at position and waits for the paint.
void placeCaret(MemoPane &pane, const PaintWatch &watch, qsizetype position)
{
    const int before = watch.paints();
    pane.model().select({position, position});
    // Asks for a paint itself, so the wait ends even if the selection alone brings none.
    pane.viewport()->update();
    watch.waitForPaintAfter(before);
}

// The 95th percentiles of 201 keys at the text's start, middle and end.
std::vector<Samples> keysAtThreePlaces(MemoPane &pane, const PaintWatch &watch)
{
    const TextModel &model = pane.model();
    // Functions and not numbers, because the keys typed at one place lengthen the text before the
    // next is asked for.
    const std::function<qsizetype()> places[] = {[] { return qsizetype(0); }, [&model] { return model.size() / 2; },
                                                 [&model] { return model.size(); }};
    std::vector<Samples> keys;
    for (const auto &at : places) {
        placeCaret(pane, watch, at());
        Samples samples;
        for (int i = 0; i < 201; ++i)
            samples.add(timeKey(pane, watch, Qt::Key_X));
        keys.push_back(samples);
    }
    return keys;
}

// Moves the bar from the top to the bottom in jumps, each waiting for the
// paint; returns how many lines were shown on the way.
qsizetype scrollThrough(MemoPane &pane, const PaintWatch &watch, int jumps)
{
    QScrollBar *bar = pane.verticalScrollBar();
    const TextModel &model = pane.model();
    const qreal bottom = pane.viewport()->height() - 1;
    qsizetype shown = 0;
    qsizetype counted = -1;
    for (int jump = 0; jump <= jumps; ++jump) {
        const int before = watch.paints();
        // The product can pass the range of int: a maximum of 100,000 times jump 30,000 is
        // 3,000,000,000. Each jump has to bring a paint, or the wait throws after a minute.
        bar->setValue(int(qint64(bar->maximum()) * jump / jumps));
        watch.waitForPaintAfter(before);
        const qsizetype top = model.lineOf(pane.positionAt({1, 1}));
        const qsizetype last = model.lineOf(pane.positionAt({1, bottom}));
        shown += std::max<qsizetype>(0, last - std::max(top, counted + 1) + 1);
        counted = std::max(counted, last);
    }
    return shown;
}

// What the bar's update costs on its own, over the model and layouts alone:
// its rows counted and handed to a scroll bar, the top moving a row each time.
Samples barUpdates(LineLayouts &layouts, RowScroll &scroll, QScrollBar &bar, qsizetype at)
{
    Samples samples;
    ViewRow row = layouts.rowOf(at);
    for (int i = 0; i < 201; ++i) {
        // When there is no next row the top steps back instead, so it still changes.
        if (!scroll.next(row))
            scroll.previous(row);
        scroll.setTop(row);
        const auto start = Clock::now();
        const RowScroll::Bar shown = scroll.bar();
        bar.setRange(0, shown.maximum);
        bar.setPageStep(shown.pageStep);
        bar.setValue(shown.value);
        samples.add(millisecondsSince(start));
    }
    return samples;
}

} // namespace

void runRowsBench(ResultTable &table)
{
    table.section("Rows of a scrolled base: key → the viewer's paint before and after scrolling through 256 MiB of wrapped lines",
                  "A base of one joke a line (the typical base with each joke's line breaks made two spaces), "
                  "shown after a click on its entry: the letter x typed 201 times at its start, middle and end, "
                  "each key timed to the viewer's next paint; then the bar moved from the top to the bottom in "
                  "30,000 jumps, each painted, which lays out the lines shown; then the same keys again. The "
                  "bar's update on its own is timed over the model, the layouts and the scroll alone, with as "
                  "many lines laid out, the top a row further each time: its rows counted and handed to a "
                  "QScrollBar.");
    const TempFolder folder;
    const QByteArray base = jokePerLineBase(qsizetype(largeBaseSize), 21);
    folder.write(QStringLiteral("jokes.txt"), base);

    DesktopServices services;
    TForm1 form(programIn(folder.path()), services.forMainWindow());
    showAndWait(form);
    form.activateWindow();
    const PaintWatch watch(form.Memo1->viewport());
    timeShow(form, watch, 0);
    MemoPane &pane = *form.Memo1;
    pane.setFocus();
    // Handles what the click and the focus left pending, so that it does not fall into the first
    // key.
    QCoreApplication::processEvents();

    const char *const places[] = {"start", "middle", "end"};
    const std::vector<Samples> before = keysAtThreePlaces(pane, watch);
    const auto start = Clock::now();
    const qsizetype shown = scrollThrough(pane, watch, 30000);
    const double scrolled = millisecondsSince(start);
    const std::vector<Samples> after = keysAtThreePlaces(pane, watch);
    for (size_t i = 0; i < std::size(places); ++i) {
        table.add(percentileRow(format("key → paint at the %s, before the scroll", places[i]), before[i]));
        const double p95 = after[i].percentile(95);
        // Both conditions must hold: 1.4 ms after 1.0 ms is 1.40× and met, while 1.8 ms after 1.0
        // ms is under 2 ms but fails at 1.80×.
        const double ratio = p95 / before[i].percentile(95);
        ResultTable::Row row = percentileRow(format("key → paint at the %s, after the scroll", places[i]), after[i],
                                             verdict(format("95th ≤ 2 ms and ≤ 1.5× before (%.2f×)", ratio), p95 <= 2 && ratio <= 1.5));
        table.add(row);
    }
    table.addNote(format("The scroll showed %lld lines of %lld in %s.", static_cast<long long>(shown),
                         static_cast<long long>(pane.model().lineCount()), timeLabel(scrolled).c_str()));

    TextModel model;
    model.load(base);
    LineLayouts layouts(model);
    layouts.setFont(pane.font());
    layouts.setWidth(pane.viewport()->width() - 2 * 4);
    RowScroll scroll(layouts);
    scroll.setView(pane.viewport()->height(), 4, pane.fontMetrics().lineSpacing());
    scroll.updateRange();
    // as many lines as the scroll showed, spread over the text
    const qsizetype step = std::max<qsizetype>(1, model.lineCount() / std::max<qsizetype>(1, shown));
    // rowCount() is called to have the line laid out; its result is not needed. With 1,000,000
    // lines of which 250,000 were shown the step is 4. The step rounds down, so no fewer lines are
    // laid out than were shown, and the inner max() keeps a count of zero from being a divisor.
    for (qsizetype line = 0; line < model.lineCount(); line += step)
        layouts.rowCount(model.lineStart(line));
    // The bar is not shown, so its setters paint nothing.
    QScrollBar bar(Qt::Vertical);
    const std::pair<const char *, qsizetype> at[] = {{"start", 0}, {"middle", model.size() / 2}, {"end", model.size()}};
    for (const auto &[place, position] : at) {
        const Samples updates = barUpdates(layouts, scroll, bar, position);
        table.add(percentileRow(format("the bar's update on its own at the %s", place), updates,
                                verdict("95th ≤ 0.2 ms", updates.percentile(95) <= 0.2)));
    }
    table.flush();
}
