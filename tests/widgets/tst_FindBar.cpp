/*
 * Drives the main window with key presses and clicks and checks the find bar, the results list and
 * the viewer by what they then show. For each test init() writes three small files to a fresh
 * folder, opens the window and puts the caret at the start of a.txt; cleanup() closes the window
 * and drops the folder. Tests put a query in the bar's field, then read selection(), count() and
 * resultRows(). Searches and counts run beside the window's thread, so their outcome is waited for
 * with QTRY_COMPARE, and a plain QCOMPARE follows where the state has settled.
 */
#include "forms/FileListBox.h"
#include "forms/FindBar.h"
#include "forms/FindField.h"
#include "forms/FindResultsList.h"
#include "forms/MemoPane.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "support/TempFolder.h"
#include "support/WidgetDriving.h"
#include "support/WidgetFakes.h"
#include "text/model/TextModel.h"
#include "viewer/FindCommands.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSemaphore>
#include <QThreadPool>
#include <QtTest/QtTest>

#include <atomic>
#include <memory>

namespace {

// "Żółw idzie.", "Tu zolw.", "A tu ŻÓŁW." in the code page's bytes
const QByteArray turtles("\xAF\xF3\xB3w idzie.\r\nTu zolw.\r\nA tu \xAF\xD3\xA3W.\r\n");
const TextSelection first{0, 4}, second{16, 20}, third{28, 32};

} // namespace

class tst_FindBar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ctrlFTypingMovesAndEscKeepsTheMatch();
    void enterAndF3GoRoundWithShiftGoingBack();
    void togglesNarrowTheMatches_data();
    void togglesNarrowTheMatches();
    void f3WithTheBarClosedGoesOnWithTheLastQuery();
    void matchesOnScreenAreMarked();
    void closedBarLeavesLayoutAndTabOrderAsBefore();
    void windowShortcutsKeepTheirPriorityInTheField_data();
    void windowShortcutsKeepTheirPriorityInTheField();
    void ctrlFRestsWhileTheHelpWindowIsActive();
    void anEditCountsAgainOnTheNewText();
    void aCountOfTheQueryBeforeIsNeverShown();
    void everyBaseListsResultsWithTheShownBasesEdits();
    void anUnreadableBaseGetsItsErrorAndTheSearchGoesOn();
    void openingAResultPicksItsBaseAndSelectsTheMatch();
    void f4WalksToTheNextBase();
    void aResultOfEditsSinceDroppedOpensItsOwnMatchOrNone();
    void keysInTheViewerWaitForNoCount();

private:
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void clickEntry(const QString &name);
    void typeQuery(const QString &text);
    // Start and end as byte offsets in the viewer's text; an empty range such as {13, 13} is a
    // bare caret.
    TextSelection selection() const { return form()->Memo1->model().selection(); }
    QString count() const { return form()->FindBar1->count->text(); }
    QStringList resultRows() const;

    FakeForm1Services *fakes() const { return window_.fakes.get(); }
    TForm1 *form() const { return window_.form.get(); }
    TForm2 *help() const { return window_.help.get(); }

    // Made anew by init(), so a file that one test removes or rewrites is back for the next.
    std::unique_ptr<TempFolder> folder_;
    MainWindowUnderTest window_;
};

void tst_FindBar::init()
{
    folder_ = std::make_unique<TempFolder>();
    folder_->write(QStringLiteral("a.txt"), turtles);
    folder_->write(QStringLiteral("b.txt"), "nic tu nie ma\r\n");
    folder_->write(QStringLiteral("c.txt"), "zolwie dwa: zolw i \xBF\xF3\xB3w\r\n");
    window_.open(folder_->file(QStringLiteral("zartex")));
    QVERIFY(QTest::qWaitForWindowActive(form()));
    clickEntry(QStringLiteral("a.txt"));
    // The click gives the viewer the focus but leaves the caret wherever it landed, and a search
    // starts from the caret. Ctrl+Home brings it to 0, which the expected ranges depend on.
    QTest::mouseClick(form()->Memo1->viewport(), Qt::LeftButton);
    pressKey(Qt::Key_Home, Qt::ControlModifier);
}

void tst_FindBar::cleanup()
{
    // The window goes first, while the folder it works on still exists.
    window_.close();
    folder_.reset();
}

// Sends the key to the window and not to a chosen widget, so that it takes the user's path:
// shortcuts get their turn, then whichever widget has the focus. A test must therefore set the
// focus it needs beforehand.
void tst_FindBar::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(form()->windowHandle(), key, modifiers);
}

void tst_FindBar::clickEntry(const QString &name)
{
    clickListEntry(*form(), name);
}

// Leaves the focus in the field, so that a test can go on typing there and lengthen the query.
void tst_FindBar::typeQuery(const QString &text)
{
    pressKey(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), form()->FindBar1->field);
    typeWidgetText(form()->FindBar1->field, text);
}

// Reads the display texts in order. Row 0 is the total; then each base with matches has a heading
// row followed by one row for each match, and the tests count row numbers from that.
QStringList tst_FindBar::resultRows() const
{
    QStringList rows;
    const QAbstractItemModel *results = form()->FindResults1->model();
    for (int row = 0; row < results->rowCount(); ++row)
        rows.append(results->index(row, 0).data().toString());
    return rows;
}

void tst_FindBar::ctrlFTypingMovesAndEscKeepsTheMatch()
{
    QVERIFY(!form()->FindBar1->isVisible());
    pressKey(Qt::Key_Down);
    typeQuery(QStringLiteral("zo"));
    QTRY_COMPARE(selection(), TextSelection({16, 18}));
    typeWidgetText(form()->FindBar1->field, QStringLiteral("lw"));
    // from where the search began, not from the match before
    QTRY_COMPARE(selection(), second);
    QTRY_COMPARE(count(), QStringLiteral("2 z 3"));
    // The query is now zolwx, which occurs nowhere. The selection falls back to the bare caret at
    // 13 where the search began, so that Backspace finds 16 to 20 again from the same place.
    typeWidgetText(form()->FindBar1->field, QStringLiteral("x"));
    QTRY_COMPARE(count(), QStringLiteral("Brak wyników"));
    QCOMPARE(selection(), TextSelection({13, 13}));
    pressKey(Qt::Key_Backspace);
    QTRY_COMPARE(selection(), second);

    pressKey(Qt::Key_Escape);
    QVERIFY(!form()->FindBar1->isVisible());
    QCOMPARE(QApplication::focusWidget(), form()->Memo1);
    QCOMPARE(selection(), second);
}

// Walks the ring of three matches both ways. Return and F3 step forward, with Shift they step
// back, and the bar's next button does the same as Return. The path is first, second, third, round
// to first, back round to third, second, and third again.
void tst_FindBar::enterAndF3GoRoundWithShiftGoingBack()
{
    typeQuery(QStringLiteral("żółw"));
    QTRY_COMPARE(selection(), first);
    pressKey(Qt::Key_Return);
    QTRY_COMPARE(selection(), second);
    pressKey(Qt::Key_F3);
    QTRY_COMPARE(selection(), third);
    QTRY_COMPARE(count(), QStringLiteral("3 z 3"));
    // The note stays empty for steps that don't pass an end of the text; it speaks only when the
    // search goes round.
    QCOMPARE(form()->FindBar1->note->text(), QString());
    pressKey(Qt::Key_F3);
    QTRY_COMPARE(selection(), first);
    QCOMPARE(form()->FindBar1->note->text(), QStringLiteral("Od początku"));
    QTRY_COMPARE(count(), QStringLiteral("1 z 3"));
    pressKey(Qt::Key_F3, Qt::ShiftModifier);
    QTRY_COMPARE(selection(), third);
    QCOMPARE(form()->FindBar1->note->text(), QStringLiteral("Od końca"));
    pressKey(Qt::Key_Return, Qt::ShiftModifier);
    QTRY_COMPARE(selection(), second);
    QTest::mouseClick(form()->FindBar1->next, Qt::LeftButton);
    QTRY_COMPARE(selection(), third);
}

void tst_FindBar::togglesNarrowTheMatches_data()
{
    QTest::addColumn<QString>("query");
    // access letters of the toggles to press
    QTest::addColumn<QString>("toggles");
    QTest::addColumn<QString>("counted");
    // With no toggle pressed, neither case nor marks count, so ZOLW matches all three spellings
    // and the first is the current one.
    QTest::newRow("all off") << "ZOLW" << "" << "1 z 3";
    QTest::newRow("marks on: zolw is no żółw") << "zolw" << "l" << "1 z 1";
    QTest::newRow("case on: Żółw is no ŻÓŁW") << "Żółw" << "w" << "1 z 1";
    // In each of the three places zol is followed by one more letter, so as a whole word it occurs
    // nowhere.
    QTest::newRow("whole words") << "zol" << "c" << "Brak wyników";
    QTest::newRow("a letter the code page lacks") << "žolw→" << "" << "Brak wyników";
}

void tst_FindBar::togglesNarrowTheMatches()
{
    QFETCH(QString, query);
    QFETCH(QString, toggles);
    QFETCH(QString, counted);
    // The query is typed first and the toggles pressed after it, so the count has to follow a
    // toggle as well as a key in the field.
    typeQuery(query);
    // each by its access letter, from the field
    for (const QChar letter : toggles)
        pressKey(Qt::Key(letter.toUpper().unicode()), Qt::AltModifier);
    QTRY_COMPARE(count(), counted);
}

void tst_FindBar::f3WithTheBarClosedGoesOnWithTheLastQuery()
{
    // nothing to go on with yet
    pressKey(Qt::Key_F3);
    QCOMPARE(selection(), TextSelection({0, 0}));
    typeQuery(QStringLiteral("zolw"));
    QTRY_COMPARE(selection(), first);
    pressKey(Qt::Key_Escape);
    // Escape left the match at 0 to 4 selected, and F3 goes on from there to 16 to 20. The bar
    // stays closed and the focus stays in the viewer.
    pressKey(Qt::Key_F3);
    QTRY_COMPARE(selection(), second);
    QCOMPARE(QApplication::focusWidget(), form()->Memo1);
    QVERIFY(!form()->FindBar1->isVisible());
}

// The current match on orange, the others on yellow, while the field has the focus.
void tst_FindBar::matchesOnScreenAreMarked()
{
    // Collects the distinct colours of the viewer's pixels. The mask drops the alpha byte on both
    // sides of each comparison, so only red, green and blue count.
    const auto colours = [this] {
        const QImage shown = form()->Memo1->viewport()->grab().toImage();
        QSet<QRgb> found;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                found.insert(shown.pixel(x, y) & 0xffffff);
        return found;
    };
    // Checked before the search too, so that the yellow found later must come from the marks and
    // not from something the viewer paints anyway.
    QVERIFY(!colours().contains(qRgb(255, 230, 0) & 0xffffff));
    typeQuery(QStringLiteral("zolw"));
    QTRY_COMPARE(selection(), first);
    QSet<QRgb> shown = colours();
    QVERIFY(shown.contains(qRgb(255, 150, 50) & 0xffffff));
    QVERIFY(shown.contains(qRgb(255, 230, 0) & 0xffffff));
    pressKey(Qt::Key_Escape);
    shown = colours();
    QVERIFY(!shown.contains(qRgb(255, 230, 0) & 0xffffff));
    QVERIFY(!shown.contains(qRgb(255, 150, 50) & 0xffffff));
}

void tst_FindBar::closedBarLeavesLayoutAndTabOrderAsBefore()
{
    // Taken with the bar still closed, to be compared once it has been opened and closed again.
    const QRect viewer = form()->Memo1->geometry();
    pressKey(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(form()->FindBar1->isVisible());
    QVERIFY(form()->FindResults1->isVisible());
    QVERIFY(form()->Memo1->height() < viewer.height());
    // A rectangle's bottom() is y + height - 1, so this says that the bar touches the lower edge
    // of the window.
    QCOMPARE(form()->FindBar1->geometry().bottom(), form()->height() - 1);
    QCOMPARE(form()->FindBar1->x(), viewer.x());
    // in the bar, Tab goes through it and on to the results, then round
    const QList<QWidget *> open{form()->FindBar1->field, form()->FindBar1->previous, form()->FindBar1->next,
                                form()->FindBar1->matchCase, form()->FindBar1->matchMarks, form()->FindBar1->wholeWords,
                                form()->FindBar1->everyBase, form()->FindResults1, form()->Button1};
    // The focus starts on the field, the list's first entry, so Tab is expected to reach the
    // entries from the second on. Button1 at the end shows that the way leads out of the results
    // and round.
    for (QWidget *control : open.mid(1)) {
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control);
    }
    form()->FindBar1->field->setFocus();
    pressKey(Qt::Key_Escape);
    QCOMPARE(form()->Memo1->geometry(), viewer);
    QVERIFY(!form()->FindResults1->isVisible());
    // Button1 stands at both ends: four presses of Tab must pass the three other controls and come
    // back to it, with nothing of the closed bar in between.
    const QList<QWidget *> closed{form()->Button1, form()->btnPomoc, form()->FileListBox1, form()->Memo1, form()->Button1};
    form()->Button1->setFocus();
    for (QWidget *control : closed.mid(1)) {
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control);
    }
}

void tst_FindBar::windowShortcutsKeepTheirPriorityInTheField_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("closes");
    QTest::addColumn<bool>("helpShown");
    // Each row gives the key, how many close requests it must cause and whether help must show.
    // The keys are pressed with Ctrl while the field has the focus.
    QTest::newRow("Ctrl+K closes") << Qt::Key_K << 1 << false;
    QTest::newRow("Ctrl+P shows help") << Qt::Key_P << 0 << true;
}

void tst_FindBar::windowShortcutsKeepTheirPriorityInTheField()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, closes);
    QFETCH(bool, helpShown);
    typeQuery(QStringLiteral("zolw"));
    // On some platforms Qt's line edit takes Ctrl+K as deleting to the end of the line. With the
    // caret at the start that would empty the field, so the text checked at the end shows that the
    // window got the key and the field didn't.
    pressKey(Qt::Key_Home);
    pressKey(key, Qt::ControlModifier);
    QTRY_COMPARE(fakes()->terminate.requests, closes);
    QTRY_COMPARE(help()->isVisible(), helpShown);
    QCOMPARE(form()->FindBar1->field->text(), QStringLiteral("zolw"));
}

void tst_FindBar::ctrlFRestsWhileTheHelpWindowIsActive()
{
    pressKey(Qt::Key_P, Qt::ControlModifier);
    QTRY_VERIFY(help()->isActiveWindow());
    // Sent to the help window's own handle, since pressKey() would send it to the main window,
    // which isn't the active one here.
    QTest::keyClick(help()->windowHandle(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(!form()->FindBar1->isVisible());
}

// The count of the text before an edit is stale once the edit lands, and is
// counted again on the new text.
void tst_FindBar::anEditCountsAgainOnTheNewText()
{
    typeQuery(QStringLiteral("zolw"));
    QTRY_COMPARE(count(), QStringLiteral("1 z 3"));
    // The edit is typed in the viewer with the bar still open. It adds a fourth zolw after the
    // last line end, and as the caret then stands on no match, the bar gives the plain number
    // without a current one.
    form()->Memo1->setFocus();
    pressKey(Qt::Key_End, Qt::ControlModifier);
    typeWidgetText(form()->Memo1, QStringLiteral("zolw"));
    QTRY_COMPARE(count(), QStringLiteral("4 wyniki"));
}

// A key that makes the query match nothing while the count of the query
// before still runs: that count, of millions of matches, is never shown,
// even when it ends after the new query's search, which finds nothing fast.
void tst_FindBar::aCountOfTheQueryBeforeIsNeverShown()
{
    // 5 bytes repeated 13 * 1048576 times make 13631488 matches in 65 MiB, enough for the count to
    // be still running when the next key is typed. Each zolw is followed by a space, so zolwq
    // matches nowhere.
    form()->Memo1->model().load(QByteArray("zolw ").repeated(13 << 20));
    typeQuery(QStringLiteral("zolw"));
    QTRY_COMPARE(selection(), TextSelection({0, 4}));
    typeWidgetText(form()->FindBar1->field, QStringLiteral("q"));
    QTRY_VERIFY(!form()->findCommands().isSearching());
    // every search ended, and whatever one told has landed
    form()->findCommands().runner().threads().waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(count(), QStringLiteral("Brak wyników"));
}

void tst_FindBar::everyBaseListsResultsWithTheShownBasesEdits()
{
    // an unsaved edit of the shown base: a fourth turtle on its first line
    pressKey(Qt::Key_End);
    typeWidgetText(form()->Memo1, QStringLiteral(" żółw"));
    pressKey(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(form()->FindBar1->everyBase->isChecked());
    typeWidgetText(form()->FindBar1->field, QStringLiteral("zolw"));
    // The total of 7 is 4 matches in the edited a.txt and 3 in c.txt. It is waited for first, and
    // the rows below it are then compared once. b.txt has no match and so gets no row.
    QTRY_COMPARE(resultRows().first(), QStringLiteral("Razem: 7 wyników w 2 bazach"));
    QCOMPARE(resultRows().mid(1), QStringList({
        QStringLiteral("a.txt: 4 wyniki"),
        QStringLiteral("a.txt, wiersz 1: Żółw idzie. żółw"),
        QStringLiteral("a.txt, wiersz 1: Żółw idzie. żółw"),
        QStringLiteral("a.txt, wiersz 2: Tu zolw."),
        QStringLiteral("a.txt, wiersz 3: A tu ŻÓŁW."),
        QStringLiteral("c.txt: 3 wyniki"),
        QStringLiteral("c.txt, wiersz 1: zolwie dwa: zolw i żółw"),
        QStringLiteral("c.txt, wiersz 1: zolwie dwa: zolw i żółw"),
        QStringLiteral("c.txt, wiersz 1: zolwie dwa: zolw i żółw"),
    }));
    // nothing written
    QCOMPARE(folder_->read(QStringLiteral("a.txt")), turtles);

    // a new query takes the old one's place
    typeWidgetText(form()->FindBar1->field, QStringLiteral("ie"));
    // The field now holds zolwie, since the letters were added to the query already there. Only
    // the first word of c.txt matches it.
    QTRY_COMPARE(resultRows().mid(1), QStringList({QStringLiteral("c.txt: 1 wynik"),
                                                   QStringLiteral("c.txt, wiersz 1: zolwie dwa: zolw i żółw")}));
    pressKey(Qt::Key_Escape);
    QVERIFY(!form()->FindResults1->isVisible());
}

void tst_FindBar::anUnreadableBaseGetsItsErrorAndTheSearchGoesOn()
{
    // gone between the listing and the search: no mode of a file keeps root out
    QVERIFY(QFile::remove(folder_->file(QStringLiteral("b.txt"))));
    pressKey(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    typeWidgetText(form()->FindBar1->field, QStringLiteral("zolw"));
    QTRY_COMPARE(resultRows().first(), QStringLiteral("Razem: 6 wyników w 2 bazach"));
    // Row 0 is the total, 1 the heading of a.txt and 2 to 4 its matches, so the error of b.txt
    // takes row 5 and c.txt begins at row 6. The error keeps the base's place in the order, and
    // the total counts the two bases with matches.
    const QStringList rows = resultRows();
    QVERIFY2(rows.at(5).startsWith(QStringLiteral("b.txt: ")), qPrintable(rows.at(5)));
    QVERIFY2(rows.at(5).contains(QStringLiteral("b.txt")), qPrintable(rows.at(5)));
    QVERIFY(rows.at(6).startsWith(QStringLiteral("c.txt: 3")));
}

void tst_FindBar::openingAResultPicksItsBaseAndSelectsTheMatch()
{
    pressKey(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    typeWidgetText(form()->FindBar1->field, QStringLiteral("zolw"));
    // Nine rows are the total, two headings and two times three matches: a.txt has rows 1 to 4 and
    // c.txt rows 5 to 8. Row 7 is thus the second match in c.txt, at 12 to 16.
    QTRY_COMPARE(resultRows().size(), 9);
    FindResultsList *list = form()->FindResults1;
    list->setFocus();
    list->setCurrentIndex(list->model()->index(7, 0));
    pressKey(Qt::Key_Return);
    QTRY_COMPARE(form()->catalogue().selectedIndex(), 2);
    QCOMPARE(form()->FileListBox1->currentIndex().row(), 2);
    QTRY_COMPARE(selection(), TextSelection({12, 16}));
    QCOMPARE(form()->Memo1->model().wholeText(), folder_->read(QStringLiteral("c.txt")));
    QCOMPARE(folder_->read(QStringLiteral("a.txt")), turtles);
    pressKey(Qt::Key_F3);
    QTRY_COMPARE(selection(), TextSelection({19, 23}));

    // The mouse way to the same end. Row 3 is the second match in a.txt, and a double click must
    // switch the base back as well as select the match.
    const QRect row = list->visualRect(list->model()->index(3, 0));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTRY_COMPARE(form()->catalogue().selectedIndex(), 0);
    QTRY_COMPARE(selection(), second);
}

// From no opened result, F4 opens the first match of a.txt; the next F4 goes to the first match of
// c.txt, passing over the two left in a.txt and over b.txt, which has none. Shift+F4 goes back.
void tst_FindBar::f4WalksToTheNextBase()
{
    pressKey(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    typeWidgetText(form()->FindBar1->field, QStringLiteral("zolw"));
    QTRY_COMPARE(resultRows().size(), 9);
    pressKey(Qt::Key_F4);
    QTRY_COMPARE(form()->catalogue().selectedIndex(), 0);
    QTRY_COMPARE(selection(), first);
    pressKey(Qt::Key_F4);
    QTRY_COMPARE(form()->catalogue().selectedIndex(), 2);
    QTRY_COMPARE(selection(), TextSelection({0, 4}));
    pressKey(Qt::Key_F4, Qt::ShiftModifier);
    QTRY_COMPARE(form()->catalogue().selectedIndex(), 0);
}

// Found in the shown base while it held unsaved edits, which picking another
// base then dropped: a result points at bytes that have since moved.
void tst_FindBar::aResultOfEditsSinceDroppedOpensItsOwnMatchOrNone()
{
    // a turtle more at the start of the first line
    typeWidgetText(form()->Memo1, QStringLiteral("zolw "));
    pressKey(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    typeWidgetText(form()->FindBar1->field, QStringLiteral("zolw"));
    QTRY_COMPARE(resultRows().mid(1, 5), QStringList({
        QStringLiteral("a.txt: 4 wyniki"),
        QStringLiteral("a.txt, wiersz 1: zolw Żółw idzie."),
        QStringLiteral("a.txt, wiersz 1: zolw Żółw idzie."),
        QStringLiteral("a.txt, wiersz 2: Tu zolw."),
        QStringLiteral("a.txt, wiersz 3: A tu ŻÓŁW."),
    }));
    FindResultsList *list = form()->FindResults1;
    list->setFocus();
    const auto open = [&](int row) {
        list->setCurrentIndex(list->model()->index(row, 0));
        pressKey(Qt::Key_Return);
    };
    // Rows 2 to 5 are now the four matches of a.txt and row 6 the heading of c.txt, so row 8 is a
    // match in c.txt. Opening it switches the base and so drops the unsaved edit.
    open(8);
    QTRY_COMPARE(form()->catalogue().selectedIndex(), 2);

    // the line and the place in it, not the bytes from the text's start
    open(5);
    QTRY_COMPARE(form()->catalogue().selectedIndex(), 0);
    QCOMPARE(form()->Memo1->model().wholeText(), turtles);
    QTRY_COMPARE(selection(), third);
    QCOMPARE(form()->FindBar1->note->text(), QString());
    // from the first line's second turtle's column on, the line holds none now
    open(3);
    QTRY_COMPARE(form()->FindBar1->note->text(), QStringLiteral("Nie ma już tego wyniku"));
    QCOMPARE(selection(), TextSelection({0, 0}));
    open(2);
    QTRY_COMPARE(selection(), first);
    QCOMPARE(form()->FindBar1->note->text(), QString());
}

namespace {

// Holds every thread of a pool, so that a count asked for waits there until
// released: a key that waited for it would take it onto the window's thread
// and finish it there.
class HeldPool
{
public:
    // Starts one blocking task for each thread the pool may have. The tasks use this object, so it
    // has to outlive them; the destructor sees to that through release(), which waits for the
    // pool.
    explicit HeldPool(QThreadPool &pool)
        : pool_(pool)
    {
        for (int i = 0; i < pool_.maxThreadCount(); ++i) {
            pool_.start([this] {
                ++holding_;
                // a safety net, not a measure: a test that never releases fails instead of hanging
                if (!release_.tryAcquire(1, 60000))
                    gaveUp_ = true;
            });
        }
    }
    ~HeldPool() { release(); }

    // Tasks start at their own pace, so wait for this to be true before relying on the pool being
    // blocked or calling release().
    bool isHolding() const { return holding_ == pool_.maxThreadCount(); }
    // Frees the tasks counted in so far and waits until the pool is idle, which includes work
    // queued behind them. released_ remembers the permits given, so the destructor's second call
    // hands out none.
    void release()
    {
        release_.release(holding_ - released_);
        released_ = holding_;
        pool_.waitForDone();
    }
    bool gaveUp() const { return gaveUp_; }

private:
    QThreadPool &pool_;
    QSemaphore release_;
    // Atomic, as the pool's threads write it while the test's thread reads it.
    std::atomic<int> holding_ = 0;
    int released_ = 0;
    std::atomic<bool> gaveUp_ = false;
};

// Counts the paints of a widget.
class PaintCount final : public QObject
{
public:
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Returning false lets the event go on to the widget, so watching doesn't change what is
        // painted.
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

} // namespace

// While a base of 256 MiB is counted, each key in the viewer lands and is
// painted at once: the count waits on the runner's threads, never on a key.
void tst_FindBar::keysInTheViewerWaitForNoCount()
{
    QByteArray big = "zolw\r\n";
    const QByteArray line = QByteArray(62, 'x') + "\r\n";
    // One match on a first line of 6 bytes, then lines of 64 bytes as long as the text stays under
    // 256 MiB; it ends 58 bytes short of that. Reserving up front spares copying the growing text.
    big.reserve(qsizetype(256) << 20);
    while (big.size() + line.size() < (qsizetype(256) << 20))
        big += line;
    form()->Memo1->model().load(big);
    big.clear();
    typeQuery(QStringLiteral("zolw"));
    QTRY_COMPARE(count(), QStringLiteral("1 z 1"));

    // Taken after the first count has ended, so that from here the pool can't finish another until
    // release().
    HeldPool held(form()->findCommands().runner().threads());
    QTRY_VERIFY(held.isHolding());
    form()->Memo1->setFocus();
    pressKey(Qt::Key_End);
    PaintCount painted(form()->Memo1->viewport());
    // the first key's edit asks for a count once typing pauses
    QTest::keyClick(form()->Memo1, Qt::Key_Space);
    QTRY_VERIFY(form()->findCommands().isCounting());
    // Each letter must bring a new paint while the count is held up, and the label must go on
    // showing the last finished count.
    for (const char letter : QByteArrayView("zolw")) {
        const int before = painted.paints;
        QTest::keyClick(form()->Memo1, letter);
        QTRY_VERIFY(painted.paints > before);
        QCOMPARE(count(), QStringLiteral("1 z 1"));
    }
    // 11 bytes are the first line with its line end: 4 for the old word, 1 for the space, 4 for
    // the new word and 2 for the line end.
    QCOMPARE(form()->Memo1->model().bytes(0, 11), QByteArray("zolw zolw\r\n"));
    QTRY_VERIFY(form()->findCommands().isCounting());
    QCOMPARE(count(), QStringLiteral("1 z 1"));

    // Lets the waiting count run. gaveUp() then tells whether the threads were really held until
    // now or a task had run into its time limit, in which case the checks above would prove
    // nothing.
    held.release();
    QVERIFY(!held.gaveUp());
    QTRY_COMPARE(count(), QStringLiteral("2 wyniki"));
}

QTEST_MAIN(tst_FindBar)
#include "tst_FindBar.moc"
