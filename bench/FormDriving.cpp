/*
 * Drives the program's window with simulated clicks and keys and times them until the viewer
 * paints. Both timings read the paint count, then act, then wait for the count to move, which runs
 * the event loop. inLargeBases() sets up the window and the files for a measurement.
 */
#include "FormDriving.h"

#include "BenchData.h"
#include "Measure.h"
#include "PaintWatch.h"

#include "forms/DesktopServices.h"
#include "forms/FileListBox.h"
#include "forms/MemoPane.h"
#include "forms/Unit1.h"
#include "support/TempFolder.h"

#include <QTest>

void clickEntry(TForm1 &form, int row)
{
    QListView *list = form.FileListBox1;
    const QRect entry = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
}

double timeShow(TForm1 &form, const PaintWatch &viewer, int row)
{
    // Read before the click, so that a paint made while the click is handled still ends the wait.
    const int before = viewer.paints();
    const auto start = Clock::now();
    clickEntry(form, row);
    viewer.waitForPaintAfter(before);
    return millisecondsSince(start);
}

double timeKey(MemoPane &pane, const PaintWatch &watch, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    const int before = watch.paints();
    const auto start = Clock::now();
    QTest::keyClick(&pane, key, modifiers);
    watch.waitForPaintAfter(before);
    return millisecondsSince(start);
}

void inLargeBases(const std::function<void(TForm1 &, const PaintWatch &, int row, const char *name)> &measure)
{
    const TempFolder folder;
    folder.write(QStringLiteral("a lines.txt"), typicalBase(qsizetype(largeBaseSize), 11));
    // Six bytes repeated with no line break give one line, 268,435,452 bytes long for 256 MiB.
    folder.write(QStringLiteral("b line.txt"), QByteArray("s\xB3owo ").repeated(largeBaseSize / 6));

    DesktopServices services;
    TForm1 form(programIn(folder.path()), services.forMainWindow());
    showAndWait(form);
    form.activateWindow();
    const PaintWatch watch(form.Memo1->viewport());
    measure(form, watch, 0, "lines");
    measure(form, watch, 1, "one line");
}
