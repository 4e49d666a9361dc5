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
#include <optional>

namespace {

using Opener = std::function<void(const QWidget *window, const QString &folder)>;

const std::map<QString, Opener> openers{
    {QStringLiteral("message box"),
     [](const QWidget *window, const QString &) {
         ProgramMessageBox box;
         box.belongTo(window);
         box.show(QStringLiteral("Plik już istnieje"));
     }},
    {QStringLiteral("error box"),
     [](const QWidget *window, const QString &) { showErrorBox(QStringLiteral("Cannot create file a.txt"), window); }},
    {QStringLiteral("save dialog"),
     [](const QWidget *window, const QString &folder) {
         RememberingFileDialog dialog(saveDialogSettings());
         dialog.belongTo(window);
         dialog.run(folder);
     }},
    {QStringLiteral("open dialog"),
     [](const QWidget *window, const QString &folder) {
         RememberingFileDialog dialog(openDialogSettings());
         dialog.belongTo(window);
         dialog.run(folder);
     }},
    {QStringLiteral("font dialog"),
     [](const QWidget *window, const QString &) {
         RememberingFontDialog dialog;
         dialog.belongTo(window);
         dialog.run();
     }},
};

// Opens the dialog and gives the window it was made a window of; nothing
// when it did not open.
std::optional<QWindow *> ownerOfOpened(const QString &dialog, const QWidget *window)
{
    TempFolder folder;
    std::optional<QWindow *> owner;
    whenModalWidgetOpens([&](QWidget *modal) {
        owner = modal->windowHandle()->transientParent();
        modal->close();
    });
    openers.at(dialog)(window, folder.path());
    return owner;
}

} // namespace

// Every dialog and box belongs to the main window, so a window system that
// stacks nothing by itself keeps it above that window.
class tst_DialogOwner : public QObject
{
    Q_OBJECT

private slots:
    void dialogBelongsToItsWindow_data();
    void dialogBelongsToItsWindow();
    void dialogBelongsToNoWindowBeforeTheWindowShows_data();
    void dialogBelongsToNoWindowBeforeTheWindowShows();
};

void tst_DialogOwner::dialogBelongsToItsWindow_data()
{
    QTest::addColumn<QString>("dialog");
    for (const auto &[name, open] : openers)
        QTest::newRow(qPrintable(name)) << name;
}

// Another window is active, as none is on Wayland for a while after a dialog
// has closed: the box still goes with its own window.
void tst_DialogOwner::dialogBelongsToItsWindow()
{
    QFETCH(QString, dialog);
    QWidget window;
    window.show();
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));

    QCOMPARE(ownerOfOpened(dialog, &window), std::optional(window.windowHandle()));
}

void tst_DialogOwner::dialogBelongsToNoWindowBeforeTheWindowShows_data()
{
    dialogBelongsToItsWindow_data();
}

// an error of the program's start comes before its window shows
void tst_DialogOwner::dialogBelongsToNoWindowBeforeTheWindowShows()
{
    QFETCH(QString, dialog);
    const QWidget window;

    QCOMPARE(ownerOfOpened(dialog, &window), std::optional<QWindow *>(nullptr));
}

QTEST_MAIN(tst_DialogOwner)
#include "tst_DialogOwner.moc"
