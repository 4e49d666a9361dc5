#include "FormDriving.h"

#include "Measure.h"
#include "PaintWatch.h"

#include "forms/FileListBox.h"
#include "forms/Unit1.h"

#include <QTest>

void clickEntry(TForm1 &form, int row)
{
    QListView *list = form.FileListBox1;
    const QRect entry = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
}

double timeShow(TForm1 &form, const PaintWatch &viewer, int row)
{
    const int before = viewer.paints();
    const auto start = Clock::now();
    clickEntry(form, row);
    viewer.waitForPaintAfter(before);
    return millisecondsSince(start);
}
