#include "forms/ErrorBox.h"
#include "forms/MessageDialog.h"
#include "forms/ProgramMessageBox.h"
#include "support/WidgetDriving.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest/QtTest>

// The message box and the error box as the user meets them.
class tst_MessageDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void messageBoxShowsTheTextAsItIs();
    void messageBoxClosesByEveryWay_data();
    void messageBoxClosesByEveryWay();
    void messageBoxBreaksLinesAtHalfTheScreen();
    void errorBoxIsTheCriticalBoxWithPlainText();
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

void tst_MessageDialog::errorBoxIsTheCriticalBoxWithPlainText()
{
    QString caption;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    whenModalWidgetOpens([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            caption = box->windowTitle();
            text = box->text();
            format = box->textFormat();
            icon = box->icon();
            buttons = int(box->buttons().size());
        }
        QTest::keyClick(modal->windowHandle(), Qt::Key_Return);
        if (modal->isVisible())
            modal->close();
    });
    showErrorBox(QStringLiteral("Cannot open file /teksty/<b>gruby.txt"));

    QCOMPARE(caption, QStringLiteral("Zartex"));
    QCOMPARE(text, QStringLiteral("Cannot open file /teksty/<b>gruby.txt."));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
}

QTEST_MAIN(tst_MessageDialog)
#include "tst_MessageDialog.moc"
