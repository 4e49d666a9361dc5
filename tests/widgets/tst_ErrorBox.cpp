/*
 * Opens the error box, reads what it shows from inside its event loop and compares that after it
 * has closed. showErrorBox blocks until then, so the reader is set up first.
 */
#include "forms/ErrorBox.h"
#include "support/WidgetDriving.h"

#include <QMessageBox>
#include <QtTest/QtTest>

// The error box as the user meets it.
class tst_ErrorBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void errorBoxIsTheCriticalBoxWithPlainText();
};

void tst_ErrorBox::initTestCase()
{
    QApplication::setApplicationName(QStringLiteral("Zartex"));
}

void tst_ErrorBox::errorBoxIsTheCriticalBoxWithPlainText()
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
        // Enter should close the box; one that stays open is closed by hand, or showErrorBox would
        // not return.
        QTest::keyClick(modal->windowHandle(), Qt::Key_Return);
        if (modal->isVisible())
            modal->close();
    });
    // The path holds <b> to show that it is not read as markup, and the message lacks the full
    // stop that the box adds.
    showErrorBox(QStringLiteral("Cannot open file /teksty/<b>gruby.txt"), nullptr);

    QCOMPARE(caption, QStringLiteral("Zartex"));
    QCOMPARE(text, QStringLiteral("Cannot open file /teksty/<b>gruby.txt."));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
}

QTEST_MAIN(tst_ErrorBox)
#include "tst_ErrorBox.moc"
