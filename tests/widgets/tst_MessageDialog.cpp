/*
 * Checks the message box in three ways: how it is set up from a text, how a user can close it, and
 * how it lays out short, long and unbreakable texts. The first and last tests build a
 * MessageDialog directly and look at its label and button, while the closing test goes through
 * ProgramMessageBox. The application name set at the start is the title that the box is expected
 * to carry.
 */
#include "forms/MessageDialog.h"
#include "forms/MessageText.h"
#include "forms/ProgramMessageBox.h"
#include "support/WidgetDriving.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest/QtTest>

// The message box as the user meets it.
class tst_MessageDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void messageBoxShowsTheTextAsItIs();
    void messageBoxClosesByEveryWay_data();
    void messageBoxClosesByEveryWay();
    void messageBoxShowsTheWholeTextInLinesOfHalfTheScreen_data();
    void messageBoxShowsTheWholeTextInLinesOfHalfTheScreen();
};

void tst_MessageDialog::initTestCase()
{
    QApplication::setApplicationName(QStringLiteral("Zartex"));
}

void tst_MessageDialog::messageBoxShowsTheTextAsItIs()
{
    // Tags and an ampersand in a file name would vanish or change if the label took them as markup
    // or as a shortcut mark, so both must come back literally.
    MessageDialog box(QStringLiteral("Plik <b>&gruby.txt</b> już istnieje"));
    QCOMPARE(box.windowTitle(), QStringLiteral("Zartex"));
    QCOMPARE(box.textLabel->text(), QStringLiteral("Plik <b>&gruby.txt</b> już istnieje"));
    QCOMPARE(box.textLabel->textFormat(), Qt::PlainText);
    QCOMPARE(box.findChildren<QPushButton *>(), QList<QPushButton *>{box.okButton});
    QCOMPARE(box.okButton->text(), QStringLiteral("OK"));
    QVERIFY(!(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(box.windowFlags() & Qt::WindowCloseButtonHint);
    // nothing but the text and the button: no icon beside it
    QCOMPARE(box.findChildren<QLabel *>().size(), 1);
}

void tst_MessageDialog::messageBoxClosesByEveryWay_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Space") << int(Qt::Key_Space);
    // Zero is the code of none of the keys above, so it marks closing the window itself.
    QTest::newRow("close box") << 0;
}

void tst_MessageDialog::messageBoxClosesByEveryWay()
{
    QFETCH(int, way);
    bool closed = false;
    // Set up before the box is shown, since it acts on the box while that is open. If it never
    // runs, closed stays false and the test fails.
    whenModalWidgetOpens([&](QWidget *modal) {
        // Keys go to the window rather than to a chosen widget, so the box's own focus and default
        // button decide what they do.
        if (way == 0)
            modal->close();
        else
            QTest::keyClick(modal->windowHandle(), Qt::Key(way));
        closed = !modal->isVisible();
        // A key that did nothing must not leave the box open; the result is already recorded, so
        // closing it here does not hide the failure.
        if (!closed)
            modal->close();
    });
    ProgramMessageBox().show(QStringLiteral("Plik już istnieje"));
    QVERIFY(closed);
}

void tst_MessageDialog::messageBoxShowsTheWholeTextInLinesOfHalfTheScreen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("asWideAsHalfTheScreen");
    QTest::newRow("short") << QStringLiteral("Krótko.") << false;
    QTest::newRow("many words") << QStringLiteral("Bardzo długi tekst komunikatu ").repeated(40) << true;
    // The repeated part is 160 characters without a space, so breaking at spaces alone could not
    // keep it within the label.
    QTest::newRow("a file name wider than half the screen")
        << QStringLiteral("Nie widzę pliku  /teksty/") + QStringLiteral("bardzo_długa_nazwa_bez_odstępów_").repeated(5)
               + QStringLiteral("koniec.txt")
        << true;
}

void tst_MessageDialog::messageBoxShowsTheWholeTextInLinesOfHalfTheScreen()
{
    QFETCH(QString, text);
    QFETCH(bool, asWideAsHalfTheScreen);
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    MessageDialog box(text);
    box.show();
    QLabel *label = box.textLabel;

    // Long texts must fill the limit exactly: on a screen 1920 wide the label is 960. A short text
    // must stay narrower than that.
    if (asWideAsHalfTheScreen)
        QCOMPARE(label->width(), screenWidth / 2);
    else
        QVERIFY(label->width() < screenWidth / 2);
    QVERIFY(box.width() < screenWidth);
    // broken wherever it must, the text needs at least this much room
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 1 << 20),
                                                           Qt::TextWrapAnywhere | Qt::TextExpandTabs, text);
    QVERIFY2(label->height() >= needed.height(),
             qPrintable(QStringLiteral("%1 high, needs %2").arg(label->height()).arg(needed.height())));
    // and its last line is painted, not left blank below a line that runs off the edge
    const QImage picture = label->grab().toImage();
    // The bottom left pixel is taken as background. The loops then search the lowest strip, one
    // font height tall, and stop at the first pixel of another colour.
    const QColor background = picture.pixelColor(0, picture.height() - 1);
    bool inked = false;
    for (int y = picture.height() - label->fontMetrics().height(); y < picture.height() && !inked; ++y) {
        for (int x = 0; x < picture.width() && !inked; ++x)
            inked = picture.pixelColor(x, y) != background;
    }
    QVERIFY(inked);
}

QTEST_MAIN(tst_MessageDialog)
#include "tst_MessageDialog.moc"
