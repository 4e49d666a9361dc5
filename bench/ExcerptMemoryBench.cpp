/*
 * Measures what the window still holds after a word was copied or a whole large base was saved as
 * an excerpt, and the peak while one is appended. addExcerptMemoryRows writes the bases into one
 * folder and starts this same program again for each measurement; the child goes through
 * runExcerptScenario and prints four numbers, which the parent reads from a pipe. A process of its
 * own keeps one run's heap and peak out of the next. The children share the folder, so each puts
 * the target and the excerpt back to their starting state first.
 */
#include "BenchData.h"
#include "FormDriving.h"
#include "Measure.h"
#include "PaintWatch.h"
#include "ResultTable.h"
#include "Sections.h"

#include "forms/MemoPane.h"
#include "forms/SystemClipboard.h"
#include "forms/Unit1.h"
#include "support/TempFolder.h"
#include "viewer/FileDialog.h"
#include "viewer/FontDialog.h"
#include "viewer/Form1Services.h"
#include "viewer/MessageBox.h"
#include "viewer/TerminateRequest.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The list's rows: the names sort in this order, and an excerpt saved by
// the save command sorts after them all.
const QString largeName = QStringLiteral("a large.txt");
const QString smallName = QStringLiteral("b small.txt");
const QString targetName = QStringLiteral("c target.txt");
const QString excerptName = QStringLiteral("z excerpt.txt");
// Rows are picked by number, so these must follow the sort order of the names above.
constexpr int largeRow = 0;
constexpr int smallRow = 1;

// A base of a few lines, as the issue measured it beside the large one.
QByteArray smallBase()
{
    // The literal is split after \xB3 because the hex escape would otherwise take the following
    // "e" as another digit. One line is 28 bytes, so 25 of them make the 700 bytes the table's
    // note speaks of.
    return QByteArray("Pierwsza linia ma\xB3" "ej bazy.\r\n").repeated(25);
}

class AnsweringDialog final : public FileDialog
{
public:
    // Ignores the argument and gives the path set beforehand, so a command that asks for a file
    // runs on without a user.
    std::optional<QString> run(const QString &) override { return answer; }
    QString answer;
};

class NoFontDialog final : public FontDialog
{
public:
    std::optional<TextLook> run() override { return std::nullopt; }
};

// A message means the scenario went wrong: the figures would not be of it.
class RecordingMessages final : public MessageBox
{
public:
    // Only collects the text; runExcerptScenario looks at the list at its end and fails if it is
    // not empty.
    void show(const QString &text) override { shown.append(text); }
    QStringList shown;
};

class NoTerminate final : public TerminateRequest
{
public:
    void terminate() override {}
};

// The window's own clipboard, dialogs that answer at once.
struct ScenarioServices
{
    // Built from this object's own members. The scenario declares the object before its form, so
    // it is destroyed after the form.
    Form1Services services() { return {saveDialog, openDialog, fontDialog, messages, clipboard, terminate}; }

    AnsweringDialog saveDialog;
    AnsweringDialog openDialog;
    NoFontDialog fontDialog;
    RecordingMessages messages;
    SystemClipboard clipboard;
    NoTerminate terminate;
};

// What the program holds: resident memory once the allocator has given back
// what it keeps of freed memory, which no text holds, so that two rounds of
// the same steps compare to within a few pages.
long long heldBytes()
{
    ::malloc_trim(0);
    return residentBytes();
}

struct Figures
{
    // Bytes, except ms. The child prints the fields in this order and figuresOfChild scans them in
    // the same order, so a change to one needs the other.
    long long before = 0;
    long long after = 0;
    long long peak = 0;
    double ms = 0;
};

Figures figuresOfChild(const char *how, const QString &folder)
{
    // The shell runs this line; the single quotes keep a folder with spaces in one argument.
    const QByteArray command = QFile::encodeName(QCoreApplication::applicationFilePath()) + " --excerpt " + how + " '"
                               + QFile::encodeName(folder) + "'";
    FILE *child = ::popen(command.constData(), "r");
    if (!child)
        throw std::runtime_error("cannot start " + command.toStdString());
    Figures figures;
    // The four numbers must come first on the child's standard output, since the scan stops at the
    // first thing that is not a number.
    const int read = std::fscanf(child, "%lld %lld %lld %lf", &figures.before, &figures.after, &figures.peak, &figures.ms);
    // pclose stands first in the condition so that the child is waited for even when the scan fell
    // short.
    if (::pclose(child) != 0 || read != 4)
        throw std::runtime_error("the child " + command.toStdString() + " failed");
    return figures;
}

// Sorts its own copy. Needs at least one value; of three it takes the one at index 1, so a single
// outlier does not count.
double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double timeCommand(TForm1 &form, void (TForm1::*command)())
{
    // The time ends when the command returns; a paint that follows later is not in it.
    const auto start = Clock::now();
    (form.*command)();
    return millisecondsSince(start);
}

} // namespace

// The program shows the large base and then the small one, once without and
// once with the step that how names: "before" is what it holds after the
// first round, "after" after the second. "append" measures the peak while
// the whole large base is appended to a copy of the small one instead.
int runExcerptScenario(const char *how, const char *folderPath)
{
    const QString folder = QString::fromLocal8Bit(folderPath);
    // A run that broke off may have left its excerpt, which would be one more file in the folder
    // the window lists.
    QFile::remove(folder + QLatin1Char('/') + excerptName);
    QFile target(folder + QLatin1Char('/') + targetName);
    // Written anew each time, because the append scenario makes this file grow by the whole large
    // base.
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate) || target.write(smallBase()) != smallBase().size())
        throw std::runtime_error("cannot write the target of the append");
    target.close();

    ScenarioServices services;
    services.saveDialog.answer = folder + QLatin1Char('/') + excerptName;
    services.openDialog.answer = target.fileName();
    TForm1 form(programIn(folder), services.services());
    showAndWait(form);
    const PaintWatch viewer(form.Memo1->viewport());
    MemoPane &pane = *form.Memo1;
    const std::string scenario(how);

    Figures figures;
    if (scenario == "append") {
        timeShow(form, viewer, largeRow);
        QTest::keyClick(&pane, Qt::Key_A, Qt::ControlModifier);
        // Lets the events of the selection be handled before the starting figure is read.
        QTest::qWait(100);
        figures.before = residentBytes();
        // Loading the large base has its own peak; without the reset that could hide the append's.
        resetPeakResident();
        figures.ms = timeCommand(form, &TForm1::Dodaj1Click);
        figures.peak = peakResidentSinceReset();
        figures.after = residentBytes();
    } else {
        // Both bases are shown once before the first reading, so what the program sets up on first
        // use is already in "before". The second round then differs by the step alone.
        timeShow(form, viewer, largeRow);
        timeShow(form, viewer, smallRow);
        QTest::qWait(100);
        figures.before = heldBytes();
        timeShow(form, viewer, largeRow);
        if (scenario == "word") {
            // A double click near the top left corner selects the word under it.
            QTest::mouseDClick(pane.viewport(), Qt::LeftButton, {}, QPoint(40, 8));
            const auto start = Clock::now();
            // Only the copy is timed, not the double click.
            QTest::keyClick(&pane, Qt::Key_C, Qt::ControlModifier);
            figures.ms = millisecondsSince(start);
        } else {
            // Reached for each name other than "append" and "word"; the save goes to the excerpt's
            // path, which the dialog answers with.
            QTest::keyClick(&pane, Qt::Key_A, Qt::ControlModifier);
            figures.ms = timeCommand(form, &TForm1::Zapisz1Click);
        }
        // The small base replaces the large one again, so whatever still holds the large text
        // shows up as growth.
        timeShow(form, viewer, smallRow);
        QTest::qWait(100);
        figures.after = heldBytes();
        // Peak without a reset before it; the table uses the peak of the append runs only.
        figures.peak = peakResidentBytes();
    }
    QFile::remove(folder + QLatin1Char('/') + excerptName);
    // Thrown before the figures are printed, so the parent stops with an error instead of taking
    // them into a median.
    if (!services.messages.shown.isEmpty())
        throw std::runtime_error(services.messages.shown.join(QLatin1Char(' ')).toStdString());
    std::printf("%lld %lld %lld %.3f\n", figures.before, figures.after, figures.peak, figures.ms);
    return 0;
}

void addExcerptMemoryRows(ResultTable &table)
{
    const TempFolder folder;
    const QString large = folder.write(largeName, typicalBase(qsizetype(largeBaseSize), 13));
    folder.write(smallName, smallBase());
    // The divisor of the multiples below: the bytes really written to disk.
    const double base = double(QFile(large).size());

    std::vector<double> word, wordMs, excerpt, excerptMs, appendPeak, appendGrowth, appendMs;
    // The three scenarios take turns, so a slow spell of the machine is spread over them instead
    // of falling on one.
    for (int run = 0; run < 3; ++run) {
        const Figures w = figuresOfChild("word", folder.path());
        word.push_back(double(w.after - w.before));
        wordMs.push_back(w.ms);
        const Figures e = figuresOfChild("excerpt", folder.path());
        excerpt.push_back(double(e.after - e.before));
        excerptMs.push_back(e.ms);
        const Figures a = figuresOfChild("append", folder.path());
        appendPeak.push_back(double(a.peak));
        appendGrowth.push_back(double(a.peak - a.before));
        appendMs.push_back(a.ms);
    }

    table.addNote("The rows of words and excerpts run the window over a 256 MiB base of lines and a base of 700 "
                  "bytes, each in a process of its own, three times. \"Growth\" is what the program holds with the "
                  "small base shown after the step, minus what it held with the small base shown after the large "
                  "one without it, both resident memory after malloc_trim, so that memory the allocator keeps "
                  "for reuse does not count. The offscreen platform has no primary selection: the word is copied with "
                  "Ctrl+C, which offers it the same way. The append's peak is the whole process, the base shown "
                  "included, from just before the command.");
    const std::string size = sizeLabel(largeBaseSize);
    // Fills only figure, size, value and target; these rows have no floor to compare with.
    const auto row = [&](const std::string &figure, const std::string &value, const std::string &target) {
        ResultTable::Row r;
        r.figure = figure;
        r.size = size;
        r.value = value;
        r.target = target;
        return r;
    };
    const double wordGrowth = medianOf(word);
    // Megabytes are decimal here: the limit is 1,000,000 bytes.
    table.add(row("a word selected (double click, Ctrl+C), then the small base picked: growth over the program "
                  "showing the small base",
                  format("%.2f MB", wordGrowth / 1e6), verdict("≤ 1 MB", wordGrowth <= 1e6)));
    table.add(row("  Ctrl+C of the word", timeLabel(medianOf(wordMs)), ""));
    const double excerptGrowth = medianOf(excerpt);
    // For 268,435,456 bytes of base, 1.1× allows about 295 MB of growth, room for one copy of the
    // excerpt but not two.
    table.add(row("a whole-base excerpt saved (Ctrl+A, Ctrl+Z), then the small base picked: growth, as a multiple of "
                  "the excerpt",
                  format("%.2f× (%.0f MB)", excerptGrowth / base, excerptGrowth / 1e6),
                  verdict("≤ 1.1×", excerptGrowth <= 1.1 * base)));
    table.add(row("  the save command", timeLabel(medianOf(excerptMs)), ""));
    const double peak = medianOf(appendPeak);
    // Here the whole process counts, not the growth: 2.5× is about 671 MB, with the shown base in
    // it.
    table.add(row("a whole-base excerpt appended to the small base (Ctrl+A, Ctrl+D): whole process peak, as a "
                  "multiple of the base",
                  format("%.2f× (%.0f MB)", peak / base, peak / 1e6), verdict("≤ 2.5×", peak <= 2.5 * base)));
    table.add(row("  peak growth over the program showing the base",
                  format("%.2f× (%.0f MB)", medianOf(appendGrowth) / base, medianOf(appendGrowth) / 1e6), ""));
    table.add(row("  the append command", timeLabel(medianOf(appendMs)), ""));
}
