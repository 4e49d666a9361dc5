/*
 * Builds the whole program in a temporary folder and checks its start: which window has the focus,
 * when an error box appears and which language is spoken. Construction and run() are checked
 * apart, since the main window is still hidden after the first and is shown by the second. To look
 * at the running program, a test queues its check before run(), and the check then ends the
 * message loop.
 */
#include "app/Program.h"
#include "forms/Unit1.h"
#include "support/TempFolder.h"
#include "support/WidgetDriving.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QtTest>

// The program's start as a whole: the order of its steps and where it leaves
// the user.
class tst_Program : public QObject
{
    Q_OBJECT

private slots:
    void startsWithTheFocusOnKoniec();
    void errorAtStartIsShownBeforeTheWindowAndStartGoesOn();
    void qtsOwnWordsSpeakTheUsersLanguage();

private:
    // Runs the program until its first moment in the message loop, and gives
    // what seen() saw then.
    template <typename Seen>
    int runAndLook(Program &program, Seen seen);
};

// The zero timer is queued before run() and fires once the loop turns. The exit code 0 given there
// is what run() returns, so callers compare it. The timer is bound to the main window and seen()
// is copied into it, but the locals it refers to must outlive run().
template <typename Seen>
int tst_Program::runAndLook(Program &program, Seen seen)
{
    QTimer::singleShot(0, &program.mainWindow(), [&program, seen] {
        QTRY_VERIFY(program.mainWindow().isActiveWindow());
        seen();
        QCoreApplication::exit(0);
    });
    return program.run();
}

void tst_Program::startsWithTheFocusOnKoniec()
{
    TempFolder folder;
    folder.write(QStringLiteral("a.txt"), "tekst");
    Program program(folder.file(QStringLiteral("zartex")));
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Zartex"));
    QVERIFY(!program.mainWindow().isVisible());

    QWidget *focus = nullptr;
    QCOMPARE(runAndLook(program, [&] { focus = QApplication::focusWidget(); }), 0);
    QCOMPARE(focus, program.mainWindow().Button1);
}

void tst_Program::errorAtStartIsShownBeforeTheWindowAndStartGoesOn()
{
    TempFolder folder;
    const QString gone = folder.file(QStringLiteral("usunięty/zartex"));
    QString shown;
    bool windowShownThen = false;
    // This has to be set up before the Program is built, because the box opens inside the
    // constructor, which goes on only when the box is closed.
    whenModalWidgetOpens([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            shown = box->text();
        for (QWidget *window : QApplication::topLevelWidgets())
            windowShownThen |= window != modal && window->isVisible();
        modal->close();
    });
    Program program(gone);
    QCOMPARE(shown, QStringLiteral("File not found."));
    QVERIFY(!windowShownThen);

    QWidget *focus = nullptr;
    QCOMPARE(runAndLook(program, [&] { focus = QApplication::focusWidget(); }), 0);
    QCOMPARE(focus, program.mainWindow().Button1);
}

void tst_Program::qtsOwnWordsSpeakTheUsersLanguage()
{
    TempFolder folder;
    // The locale must be set before construction, when the translations are chosen. The inner
    // block destroys the Program first, so the last comparison shows that its translations went
    // with it.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    {
        Program program(folder.file(QStringLiteral("zartex")));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("Nazwa &pliku:"));
        QCOMPARE(program.mainWindow().Koniec1->text().remove(QLatin1Char('&')), QStringLiteral("Koniec"));
    }
    QLocale::setDefault(QLocale::c());
    QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("File &name:"));
}

QTEST_MAIN(tst_Program)
#include "tst_Program.moc"
