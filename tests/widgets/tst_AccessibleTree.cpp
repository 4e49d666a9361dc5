/*
 * Walks the accessibility tree of the program's windows and dialogs to check what a screen reader
 * is told: that nothing inside a window passes for a window itself, that the hidden name field
 * stays out, and that controls carry the right names. Each test gets a new folder with two text
 * files and a main window opened on it. The tree checks share one walk that lists every descendant
 * with its path, so a failure shows where the object sits.
 */
#include "forms/ErrorBox.h"
#include "forms/FileListBox.h"
#include "forms/MemoPane.h"
#include "forms/MessageDialog.h"
#include "forms/NameField.h"
#include "forms/RememberingFileDialog.h"
#include "forms/RememberingFontDialog.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "support/TempFolder.h"
#include "support/WidgetDriving.h"
#include "support/WidgetFakes.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace {

// Every object under root, each with the path of roles that leads to it.
struct Found
{
    QAccessibleInterface *object;
    QString path;
};

// Lists parents before their children and leaves out root itself. Each step of a path is the role
// in hex and the class name, so a push button directly under root reads "/2b:QPushButton".
QList<Found> descendantsOf(QAccessibleInterface *root)
{
    QList<Found> found;
    std::function<void(QAccessibleInterface *, const QString &)> walk = [&](QAccessibleInterface *node, const QString &path) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface *child = node->child(i);
            if (!child)
                continue;
            // An interface need not stand for a QObject, as with the cells of an item view; its
            // class name is then left empty.
            const char *className = child->object() ? child->object()->metaObject()->className() : "";
            const QString childPath = path + QLatin1Char('/') + QString::number(child->role(), 16)
                                    + QLatin1Char(':') + QLatin1String(className);
            found.append({child, childPath});
            walk(child, childPath);
        }
    };
    walk(root, QString());
    return found;
}

// The roles a screen reader's bus gives as a window ("frame", "dialog" or "alert").
bool readAsAWindow(QAccessible::Role role)
{
    return role == QAccessible::Window || role == QAccessible::Border || role == QAccessible::Dialog
        || role == QAccessible::AlertMessage;
}

// Fails with the path of each object inside window that a screen reader takes for a window.
void checkNoWindowInside(QWidget *window)
{
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
    QVERIFY(root);
    // The root must itself read as a window, or the search below would be measuring the wrong
    // thing.
    QVERIFY2(readAsAWindow(root->role()), qPrintable(QString::number(root->role(), 16)));
    // Gathered first and reported together, so one run names every offender.
    QStringList windows;
    for (const Found &found : descendantsOf(root)) {
        if (readAsAWindow(found.object->role()))
            windows.append(found.path);
    }
    QVERIFY2(windows.isEmpty(), qPrintable(windows.join(QLatin1String("\n"))));
}

} // namespace

class tst_AccessibleTree : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init and cleanup around each test function and again for each data row, so no
    // row sees the folder or window of another.
    void init();
    void cleanup();

    void noWindowInsideTheProgramsWindows_data();
    void noWindowInsideTheProgramsWindows();
    void noWindowInsideTheDialogs_data();
    void noWindowInsideTheDialogs();
    void theHiddenNameFieldIsNoPartOfTheTree();
    void namesSayWhatEachControlHolds();

private:
    // Plain pointers into window_, good only between init and cleanup.
    TForm1 *form() const { return window_.form.get(); }
    TForm2 *help() const { return window_.help.get(); }

    std::unique_ptr<TempFolder> folder_;
    MainWindowUnderTest window_;
};

void tst_AccessibleTree::init()
{
    folder_ = std::make_unique<TempFolder>();
    // This file takes the first row of the list and inne.txt the second; the tests that click row
    // 0 count on that order.
    folder_->write(QStringLiteral("dowcipy.txt"), "Pierwszy\r\nwiersz");
    folder_->write(QStringLiteral("inne.txt"), "drugi");
    window_.open(folder_->file(QStringLiteral("zartex")));
    QVERIFY(QTest::qWaitForWindowExposed(form()));
}

void tst_AccessibleTree::cleanup()
{
    // The window goes first, while the folder it was opened on still exists.
    window_.close();
    folder_.reset();
}

void tst_AccessibleTree::noWindowInsideTheProgramsWindows_data()
{
    QTest::addColumn<bool>("help");
    QTest::newRow("main window") << false;
    QTest::newRow("help window") << true;
}

// A screen reader presents the focus only inside the active window: a panel
// taken for a window of its own silences every control in it.
void tst_AccessibleTree::noWindowInsideTheProgramsWindows()
{
    // The fetched flag hides the help() method in this function, so the window is reached through
    // window_ below.
    QFETCH(bool, help);
    QWidget *window = form();
    if (help) {
        window_.help->Show();
        window = window_.help.get();
    }
    checkNoWindowInside(window);
}

void tst_AccessibleTree::noWindowInsideTheDialogs_data()
{
    // The column type must match exactly, so each lambda is wrapped in std::function before it is
    // streamed in. Each opener returns only once its dialog has closed.
    QTest::addColumn<std::function<void()>>("open");
    QTest::newRow("message box") << std::function<void()>([] { MessageDialog(QStringLiteral("Zapisano.")).exec(); });
    QTest::newRow("error box") << std::function<void()>([] { showErrorBox(QStringLiteral("Brak pliku"), nullptr); });
    QTest::newRow("save dialog") << std::function<void()>([] { RememberingFileDialog(saveDialogSettings()).run(QDir::tempPath()); });
    QTest::newRow("font dialog") << std::function<void()>([] { RememberingFontDialog().run(); });
}

void tst_AccessibleTree::noWindowInsideTheDialogs()
{
    QFETCH(std::function<void()>, open);
    bool checked = false;
    // Queued before the dialog opens, since open() blocks; the timer fires in the dialog's own
    // event loop, when it is the active modal widget.
    QTimer::singleShot(0, this, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        checkNoWindowInside(dialog);
        // A failed QVERIFY inside checkNoWindowInside returns only from that function, so this
        // flag tells that the check was reached, not that it passed.
        checked = true;
    });
    // whatever the check found, the dialog closes so that the test goes on
    QTimer::singleShot(50, this, [] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    open();
    QVERIFY(checked);
}

void tst_AccessibleTree::theHiddenNameFieldIsNoPartOfTheTree()
{
    // The click goes to the viewport because visualRect gives coordinates within it.
    QTest::mouseClick(form()->FileListBox1->viewport(), Qt::LeftButton, {},
                      form()->FileListBox1->visualRect(form()->FileListBox1->model()->index(0, 0)).center());
    // Shows that the click filled the field, so it is kept out of the tree even while it holds a
    // name.
    QVERIFY(!form()->Edit1->text().isEmpty());
    for (const Found &found : descendantsOf(QAccessible::queryAccessibleInterface(form())))
        QVERIFY2(found.object->object() != form()->Edit1, qPrintable(found.path));
}

void tst_AccessibleTree::namesSayWhatEachControlHolds()
{
    // Asks through the accessible interface, as a screen reader does, so the result may differ
    // from the text a control shows.
    const auto nameOf = [](QObject *object) { return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name); };
    QCOMPARE(nameOf(form()->FileListBox1), QStringLiteral("Bazy"));
    QCOMPARE(nameOf(form()->Memo1), QStringLiteral("Podgląd"));
    QTest::mouseClick(form()->FileListBox1->viewport(), Qt::LeftButton, {},
                      form()->FileListBox1->visualRect(form()->FileListBox1->model()->index(0, 0)).center());
    QCOMPARE(nameOf(form()->Memo1), QStringLiteral("Podgląd: dowcipy.txt"));
    // a base that could not be shown leaves the viewer showing none
    QVERIFY(QFile::remove(folder_->file(QStringLiteral("dowcipy.txt"))));
    // Arranged before the keys are sent, because a modal box can hold up the key press that opens
    // it until something closes it.
    whenModalWidgetOpens([](QWidget *box) { box->close(); });
    form()->FileListBox1->setFocus();
    // Down moves from the removed dowcipy.txt to inne.txt, and Up comes back to it, which makes
    // the program try to load the missing file.
    QTest::keyClick(form()->FileListBox1, Qt::Key_Down);
    QTest::keyClick(form()->FileListBox1, Qt::Key_Up);
    QCOMPARE(nameOf(form()->Memo1), QStringLiteral("Podgląd"));
    QCOMPARE(nameOf(help()->Memo1), QStringLiteral("Pomoc"));
    QCOMPARE(nameOf(form()->Button1), QStringLiteral("Koniec"));
    QCOMPARE(nameOf(form()->btnPomoc), QStringLiteral("Pomoc"));
}

// Creates the QApplication the widgets need and runs the slots. The moc include after it is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_AccessibleTree)
#include "tst_AccessibleTree.moc"
