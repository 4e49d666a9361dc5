#include "forms/ErrorBox.h"

#include <QtTest/QtTest>

class tst_ErrorBox : public QObject
{
    Q_OBJECT

private slots:
    void fullStopFollowsCharactersAfterThePoint_data();
    void fullStopFollowsCharactersAfterThePoint();
};

void tst_ErrorBox::fullStopFollowsCharactersAfterThePoint_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("path ending in .txt") << QStringLiteral("Cannot open file /a/b.txt")
                                         << QStringLiteral("Cannot open file /a/b.txt.");
    QTest::newRow("full stop") << QStringLiteral("Disk full.") << QStringLiteral("Disk full.");
    QTest::newRow("trailing blank") << QStringLiteral("Cannot create file ") << QStringLiteral("Cannot create file ");
    QTest::newRow("exclamation mark") << QStringLiteral("Uwaga !") << QStringLiteral("Uwaga !");
    QTest::newRow("closing parenthesis") << QStringLiteral("I/O error (13)") << QStringLiteral("I/O error (13)");
    QTest::newRow("Polish letter") << QStringLiteral("/teksty/żółć") << QStringLiteral("/teksty/żółć.");
    QTest::newRow("digit") << QStringLiteral("I/O error 13") << QStringLiteral("I/O error 13.");
    QTest::newRow("slash") << QStringLiteral("Cannot open file /tmp/") << QStringLiteral("Cannot open file /tmp/.");
    QTest::newRow("colon") << QStringLiteral("Cannot open file C:") << QStringLiteral("Cannot open file C:.");
    QTest::newRow("question mark") << QStringLiteral("Why?") << QStringLiteral("Why?.");
    QTest::newRow("character outside the code page") << QStringLiteral("plik 中") << QStringLiteral("plik 中.");
    QTest::newRow("empty") << QString() << QString();
}

void tst_ErrorBox::fullStopFollowsCharactersAfterThePoint()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(errorBoxText(message), shown);
}

QTEST_MAIN(tst_ErrorBox)
#include "tst_ErrorBox.moc"
