#include "forms/ErrorBox.h"
#include "forms/ProgramMessageBox.h"
#include "forms/RememberingFileDialog.h"
#include "forms/RememberingFontDialog.h"
#include "support/TempFolder.h"
#include "support/WidgetDriving.h"

#include <QWindow>
#include <QtTest/QtTest>

#include <functional>
#include <map>

namespace {

const std::map<QString, std::function<void(const QString &folder)>> openers{
    {QStringLiteral("message box"), [](const QString &) { ProgramMessageBox().show(QStringLiteral("Plik już istnieje")); }},
    {QStringLiteral("error box"), [](const QString &) { showErrorBox(QStringLiteral("Cannot create file a.txt")); }},
    {QStringLiteral("save dialog"), [](const QString &folder) { RememberingFileDialog(saveDialogSettings()).run(folder); }},
    {QStringLiteral("open dialog"), [](const QString &folder) { RememberingFileDialog(openDialogSettings()).run(folder); }},
    {QStringLiteral("font dialog"), [](const QString &) { RememberingFontDialog().run(); }},
};

} // namespace

// Every dialog and box belongs to the window the user works in, so a window
// system that stacks nothing by itself keeps it above that window.
class tst_DialogOwner : public QObject
{
    Q_OBJECT

private slots:
    void dialogBelongsToTheActiveWindow_data();
    void dialogBelongsToTheActiveWindow();
    void boxBeforeAnyWindowIsActiveBelongsToNone();
};

void tst_DialogOwner::dialogBelongsToTheActiveWindow_data()
{
    QTest::addColumn<QString>("dialog");
    for (const auto &[name, open] : openers)
        QTest::newRow(qPrintable(name)) << name;
}

void tst_DialogOwner::dialogBelongsToTheActiveWindow()
{
    QFETCH(QString, dialog);
    TempFolder folder;
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QWindow *owner = nullptr;
    bool opened = false;
    whenModalWidgetOpens([&](QWidget *modal) {
        opened = true;
        owner = modal->windowHandle()->transientParent();
        modal->close();
    });
    openers.at(dialog)(folder.path());

    QVERIFY(opened);
    QCOMPARE(owner, window.windowHandle());
}

// the error of the program's start comes before its window shows
void tst_DialogOwner::boxBeforeAnyWindowIsActiveBelongsToNone()
{
    QWindow *owner = nullptr;
    bool opened = false;
    whenModalWidgetOpens([&](QWidget *modal) {
        opened = true;
        owner = modal->windowHandle()->transientParent();
        modal->close();
    });
    showErrorBox(QStringLiteral("File not found"));

    QVERIFY(opened);
    QCOMPARE(owner, nullptr);
}

QTEST_MAIN(tst_DialogOwner)
#include "tst_DialogOwner.moc"
