#include "forms/MessageDialog.h"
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
    void messageBoxBreaksLinesAtHalfTheScreen();
};

void tst_MessageDialog::initTestCase()
{
    QApplication::setApplicationName(QStringLiteral("Zartex"));
}

void tst_MessageDialog::messageBoxShowsTheTextAsItIs()
{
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
    QTest::newRow("close box") << 0;
}

void tst_MessageDialog::messageBoxClosesByEveryWay()
{
    QFETCH(int, way);
    bool closed = false;
    whenModalWidgetOpens([&](QWidget *modal) {
        if (way == 0)
            modal->close();
        else
            QTest::keyClick(modal->windowHandle(), Qt::Key(way));
        closed = !modal->isVisible();
        if (!closed)
            modal->close();
    });
    ProgramMessageBox().show(QStringLiteral("Plik już istnieje"));
    QVERIFY(closed);
}

void tst_MessageDialog::messageBoxBreaksLinesAtHalfTheScreen()
{
    const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
    MessageDialog shortText(QStringLiteral("Krótko."));
    QVERIFY(shortText.textLabel->width() < half);

    MessageDialog longText(QStringLiteral("Bardzo długi tekst komunikatu ").repeated(40));
    QCOMPARE(longText.textLabel->width(), half);
    QVERIFY(longText.textLabel->height() > 3 * longText.textLabel->fontMetrics().height());
    QVERIFY(longText.width() < QGuiApplication::primaryScreen()->geometry().width());
}

QTEST_MAIN(tst_MessageDialog)
#include "tst_MessageDialog.moc"
