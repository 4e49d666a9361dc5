#include "BenchData.h"
#include "PaintWatch.h"
#include "ResultTable.h"
#include "Sections.h"

#include "text/model/TextModel.h"
#include "text/view/TextView.h"

#include <QApplication>
#include <QKeyEvent>

#include <utility>

namespace {

// A key typed at position, then the view painted as the user sees it.
Samples timeKeyToPaint(TextModel &model, TextView &view, qsizetype position)
{
    model.select({position, position});
    return timeRuns(200, [&view] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(&view, &key);
        view.viewport()->repaint();
    });
}

} // namespace

void runViewBench(ResultTable &table)
{
    table.section("Text view: key → paint",
                  "The new pane (not shown by the program yet) lays out only the stretches it shows: "
                  "a key typed into a 256 MiB text and the pane painted after it, at three places, "
                  "in a text of lines and in one line of 256 MiB.");
    constexpr qsizetype size = 256LL * 1024 * 1024;
    const std::pair<const char *, QByteArray> texts[] = {
        {"lines", typicalBase(size, 11)},
        {"one line", QByteArray("s\xB3owo ").repeated(size / 6)},
    };
    for (const auto &[kind, text] : texts) {
        TextModel model;
        model.load(text);
        TextView view(model);
        view.resize(800, 600);
        showAndWait(view);
        view.activateWindow();
        view.setFocus();
        const std::pair<const char *, qsizetype> places[] = {
            {"start", 0}, {"middle", model.size() / 2}, {"end", model.size()}};
        for (const auto &[place, at] : places) {
            const Samples keys = timeKeyToPaint(model, view, at);
            table.add({format("key → paint at the %s (%s), 95th percentile %s", place, kind,
                              timeLabel(keys.percentile(95)).c_str()),
                       sizeLabel(size), timeLabel(keys.median()), "", "", "", "",
                       verdict("95th ≤ 2 ms", keys.percentile(95) <= 2)});
        }
    }
    table.flush();
}
