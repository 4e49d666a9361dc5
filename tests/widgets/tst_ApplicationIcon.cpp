/*
 * Checks that the application icon holds a picture of its own for each size in drawnSizes. One
 * test compares that list with the sizes the icon reports, the other compares each pixmap with its
 * PNG pixel by pixel.
 */
#include "app/ApplicationIcon.h"

#include <QtTest/QtTest>

#include <algorithm>

class tst_ApplicationIcon : public QObject
{
    Q_OBJECT

private slots:
    void holdsEveryDrawnSize();
    void eachSizeIsDrawnNotScaled_data();
    void eachSizeIsDrawnNotScaled();
};

// Stays in rising order, as the reported sizes are sorted by width before the comparison.
static const QList<int> drawnSizes = {16, 22, 24, 32, 48, 64};

void tst_ApplicationIcon::holdsEveryDrawnSize()
{
    QList<QSize> sizes = applicationIcon().availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    QList<QSize> expected;
    for (int size : drawnSizes)
        expected << QSize(size, size);
    QCOMPARE(sizes, expected);
}

void tst_ApplicationIcon::eachSizeIsDrawnNotScaled_data()
{
    QTest::addColumn<int>("size");
    for (int size : drawnSizes)
        QTest::addRow("%dx%d", size, size) << size;
}

// Every size shows its own PNG unscaled, with a transparent corner
// (the sheet leaves it free) and the smiling face's yellow in the lower right.
void tst_ApplicationIcon::eachSizeIsDrawnNotScaled()
{
    QFETCH(int, size);
    // Both images get the same format, because QImage compares formats as well as pixels.
    const QImage shown = applicationIcon().pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage drawn = QImage(QStringLiteral(":/icons/zartex/%1.png").arg(size)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(shown.size(), QSize(size, size));
    QCOMPARE(shown, drawn);
    QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);
    // The point is 22, 17 on a grid of 32, multiplied before dividing to keep whole numbers: size
    // 16 gives 11, 8 and size 64 gives 44, 34.
    const QColor face = shown.pixelColor(size * 22 / 32, size * 17 / 32);
    QVERIFY2(face.red() > 200 && face.green() > 150 && face.blue() < 120, qPrintable(face.name()));
}

QTEST_MAIN(tst_ApplicationIcon)
#include "tst_ApplicationIcon.moc"
