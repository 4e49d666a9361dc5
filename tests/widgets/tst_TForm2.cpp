/*
 * Drives the help window TForm2 as a user would and checks what its pane, its keys and its hint
 * then do. init makes a new window for each test and points the global Form2 at it; cleanup
 * destroys it and expects Form2 to be null afterwards. Tests that need the window on screen call
 * showHelp first, because pressKey sends keys through the native window to whatever has the focus
 * there. The hint tests do not wait for the pointer to rest: restPointerOnThePane sends the help
 * event itself, and the outcome is read from QToolTip and its window.
 */
#include "forms/MemoPane.h"
#include "forms/Unit2.h"
#include "support/SelectedRange.h"
#include "text/model/TextModel.h"

#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <QtTest/QtTest>

#include <memory>

namespace {

// The 26 stored lines as Windows-1250 bytes, each followed by the CR LF that
// appending it gives, so the pane ends with an empty line.
const QByteArray storedHelpText =
    "      Program \"Zartex\" jest prost\xB9 przegl\xB9" "dark\xB9 plik\xF3w tekstowych, umieszczonych we \r\n"
    "wsp\xF3lnym katalogu. Dodatkowo zosta\xB3 wyposa\xBFony w opcje zapisu zaznaczonego tekstu \r\n"
    "do odr\xEA" "bnego pliku oraz dodawania powy\xBFszego tekstu do ju\xBF istniej\xB9" "cego pliku w celu \r\n"
    "tworzenia bazy zartex\xF3w (lub innych tre\x9C" "ci) o odpowiedniej tematyce.\r\n"
    "     Sk\xB3" "ada si\xEA on jedynie z pliku wykonywalnego oraz przyk\xB3" "adowych baz (plik\xF3w) z pewn\xB9 \r\n"
    "ilo\x9C" "ci\xB9 zartex\xF3w.\r\n"
    "     Korzystanie z programu sprowadza si\xEA do uaktywnienia pliku wykonywalnego. W \r\n"
    "nast\xEApstwie tej operacji ukazuje si\xEA plansza (okno) g\xB3\xF3wna programu posiadaj\xB9" "ca 2 okna \r\n"
    "edycyjne oraz przyciski (klawisze) \"Pomoc\" i \"Koniec\".\r\n"
    "     W lewym oknie edycyjnym ukazuj\xB9 si\xEA wszystkie pliki tekstowe wsp\xF3lnego z plikiem \r\n"
    "wykonywalnym katalogu.\r\n"
    "     Prawe okno edycyjne, puste w pierwszej fazie, zape\xB3nia si\xEA tre\x9C" "ciami zaznaczonego \r\n"
    "(klik) w lewym polu pliku tekstowego.\r\n"
    "     Ustalon\xB9 programowo szeroko\x9C\xE6 okien mo\xBFna dowolnie zmienia\xE6 przesuwaj\xB9" "c mysz\xB9 \r\n"
    "ramk\xEA rozgraniczaj\xB9" "c\xB9 te okna.\r\n"
    "     Do obs\xB3ugi wykonywanych na plikach operacji s\xB3u\xBFy, uruchamiane prawym klawiszem \r\n"
    "myszy, Menu podr\xEA" "czne. Wyb\xF3r kt\xF3rejklowiek z opcji tego Menu, przy nie zaznaczonym \r\n"
    "fragmencie tekstu, powoduje anulowanie ich wykonania bez \xBF" "adnego uprzedzenia.\r\n"
    "     W przypadku dokonywania zmian (zmiana tre\x9C" "ci, dopisywanie) w widocznych tre\x9C" "ciach \r\n"
    "pliku i zako\xF1" "czeniu pracy z programem plik zostaje automatycznie zapisany zgodnie z \r\n"
    "ostatni\xB9 modyfikacj\xB9. Zapisu dokonywanych w pliku zmian mo\xBFna ponadto dokona\xE6 w \r\n"
    "dowolnym momencie uaktywniaj\xB9" "c opcj\xEA \"Zapis zmian w pliku\" Menu podr\xEA" "cznego.\r\n"
    "     Opcja \"Fonty prawego pola\" zabezpiecza tryb wy\x9Cwietlania tekstu wybranego pliku. \r\n"
    "Umo\xBFliwia wyb\xF3r stylu, wielko\x9C" "ci i koloru liter adekwatnie do upodoba\xF1 u\xBFytkownika.\r\n"
    "     Niszczenie plik\xF3w oraz wydruk ich tre\x9C" "ci pozostawiono do dyspozycji Notepada lub \r\n"
    "innego edytora tekstu.\r\n";

// One constant serves both ends of the check: initTestCase puts it in the tooltip palette and the
// hint test expects it back from the hint's window.
const QColor lime(0, 255, 0);

// QToolTip gives no access to its window, so it is found among the top-level widgets by its window
// type. A tooltip window that exists but is hidden is passed over; null means no hint is on
// screen.
QWidget *shownHint()
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->windowType() == Qt::ToolTip && window->isVisible())
            return window;
    }
    return nullptr;
}

} // namespace

class tst_TForm2 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void paneHoldsTheStoredLinesByteForByte();
    void windowIsAFixedHelpWindowOfItsOwn();
    void firstShowingShowsTheTopWithTheCaretAfterTheFilling();
    void escFromThePaneHidesTheWindow();
    void escHidesTheWindowItReached();
    void otherKeysGoOnToThePane();
    void reopeningPutsTheWindowBackWhereItWasHidden();
    void showWhileOpenOnlyRaisesAndActivates();
    void editsCaretSelectionAndScrollLastAcrossHideAndShow();
    void rightClickGivesThePanesOwnMenu();
    void ctrlZUndoesAnEditOfTheHelpText();
    void hintShowsItsTextOnLimeForTwoAndAHalfSeconds();
    void hintPauseIsHalfASecondOverThePane_data();
    void hintPauseIsHalfASecondOverThePane();
    void hintGoesAtOnce_data();
    void hintGoesAtOnce();
    void hintLeavesWithThePointer();
    void hintComesBackOnlyAfterLeavingAKeyOrAClick_data();
    void hintComesBackOnlyAfterLeavingAKeyOrAClick();
    void showBringsBackAMinimisedWindow();

private:
    void showHelp();
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // What Qt sends to the widget under the pointer once it has rested there
    // for the hint pause.
    void restPointerOnThePane();

    // Owns the window under test. Form2 names the same object without owning it, and
    // escHidesTheWindowItReached points it elsewhere for a while.
    std::unique_ptr<TForm2> form_;
};

void tst_TForm2::initTestCase()
{
    // as the main window's start-up sets it
    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipBase, lime);
    QToolTip::setPalette(hints);
}

// Qt Test calls this before each test and before each row of a test with data, so edits, scroll
// and window position do not carry over.
void tst_TForm2::init()
{
    form_ = std::make_unique<TForm2>();
    Form2 = form_.get();
}

void tst_TForm2::cleanup()
{
    form_.reset();
    // The window's end has to leave Form2 null, or code that reaches the help window through it
    // would use a deleted object.
    QVERIFY(!Form2);
}

void tst_TForm2::showHelp()
{
    // Shown through the global, awaited through form_: the two must name the same window here, or
    // the wait is for a window nobody showed.
    Form2->Show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

// The window must have been shown before this is called, since a widget has no windowHandle until
// its native window exists.
void tst_TForm2::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // through the window system, to whichever control has the focus
    QTest::keyClick(form_->windowHandle(), key, modifiers);
}

// sendEvent returns once the event has been handled, so callers can test QToolTip::isVisible
// directly afterwards without waiting.
void tst_TForm2::restPointerOnThePane()
{
    QWidget *viewport = form_->Memo1->viewport();
    const QPoint at = viewport->rect().center();
    QTest::mouseMove(viewport, at);
    QHelpEvent rested(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &rested);
}

// Checked before any showing: the constructor alone fills the pane, and the filling does not count
// as a modification.
void tst_TForm2::paneHoldsTheStoredLinesByteForByte()
{
    QCOMPARE(form_->Memo1->model().wholeText(), storedHelpText);
    QVERIFY(!form_->Memo1->model().modified());
}

void tst_TForm2::windowIsAFixedHelpWindowOfItsOwn()
{
    // windowHandle is used further down for the transient parent, and it is null until the window
    // has been shown.
    showHelp();
    QCOMPARE(form_->windowTitle(), QStringLiteral("Pomoc"));
    QCOMPARE(form_->size(), QSize(561, 290));
    // Equal minimum and maximum sizes are what keep the user from resizing the window, and the
    // pane covers the whole of it.
    QCOMPARE(form_->minimumSize(), QSize(561, 290));
    QCOMPARE(form_->maximumSize(), QSize(561, 290));
    QCOMPARE(form_->Memo1->geometry(), QRect(0, 0, 561, 290));

    const Qt::WindowFlags flags = form_->windowFlags();
    QCOMPARE(form_->windowType(), Qt::Window);
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!form_->parentWidget());
    QVERIFY(!form_->windowHandle()->transientParent());
    QCOMPARE(form_->windowModality(), Qt::NonModal);
    // closing the main window must end the program with this one open
    QVERIFY(!form_->testAttribute(Qt::WA_QuitOnClose));

    // QFontInfo tells which font was really matched, not which was asked for, so this also fails
    // where the font is not installed.
    QCOMPARE(QFontInfo(form_->Memo1->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(form_->Memo1->font()).pixelSize(), 13);
    QCOMPARE(form_->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

void tst_TForm2::firstShowingShowsTheTopWithTheCaretAfterTheFilling()
{
    showHelp();
    QCOMPARE(QApplication::focusWidget(), form_->Memo1);
    QCOMPARE(form_->Memo1->verticalScrollBar()->value(), 0);
    // Without something to scroll, a bar at 0 would prove nothing. Here the caret is at the text's
    // end while the view still shows its top.
    QVERIFY(form_->Memo1->verticalScrollBar()->maximum() > 0);
    // Both ends at the text's size mean an empty selection after the last byte.
    QCOMPARE(selectedRange(form_->Memo1->model().selection()),
             SelectedRange({storedHelpText.size(), storedHelpText.size()}));
}

void tst_TForm2::escFromThePaneHidesTheWindow()
{
    showHelp();
    pressKey(Qt::Key_Escape);
    QVERIFY(form_->isHidden());
    // The pane must not have taken Esc as a typed character.
    QCOMPARE(form_->Memo1->model().wholeText(), storedHelpText);
}

// Esc closes the window whose pane took it, not whatever Form2 names: with
// Form2 on another help window, or on none, only this one goes.
void tst_TForm2::escHidesTheWindowItReached()
{
    // Shown before form_ so that form_ becomes the active window and gets the key.
    TForm2 other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    showHelp();
    // Changed only after showHelp, which itself goes through Form2 and would otherwise show the
    // other window.
    Form2 = &other;
    pressKey(Qt::Key_Escape);
    QVERIFY(form_->isHidden());
    QVERIFY(other.isVisible());

    Form2 = nullptr;
    // Form2 is null here, so showHelp cannot be used and the window is shown directly.
    form_->Show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    pressKey(Qt::Key_Escape);
    QVERIFY(form_->isHidden());
    // Put back so that cleanup really tests whether destroying the window clears Form2, instead of
    // finding it null already.
    Form2 = form_.get();
}

void tst_TForm2::otherKeysGoOnToThePane()
{
    showHelp();
    // The caret starts after the filling, so it is taken to the text's start first; the two
    // letters then land before the six spaces of the first line.
    pressKey(Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(form_->Memo1, QStringLiteral("ab"));
    QVERIFY(form_->isVisible());
    QVERIFY(form_->Memo1->model().wholeText().startsWith("ab      Program"));
}

void tst_TForm2::reopeningPutsTheWindowBackWhereItWasHidden()
{
    showHelp();
    form_->move(123, 145);
    // Taken before Esc, as this is the place the window must remember on hiding.
    const QRect place = form_->geometry();
    pressKey(Qt::Key_Escape);
    QVERIFY(form_->isHidden());
    // as a window manager may place a window anew when it is shown again
    form_->move(40, 30);

    showHelp();
    // The expected corner is 123, 145 from before the hiding, not the 40, 30 it was moved to while
    // hidden.
    QCOMPARE(form_->geometry(), place);
}

void tst_TForm2::showWhileOpenOnlyRaisesAndActivates()
{
    QWidget mainWindow;
    mainWindow.show();
    showHelp();
    // One hide and show first, so that a remembered place exists. A Show that restored it for an
    // open window too would undo the move to 150, 120 below.
    pressKey(Qt::Key_Escape);
    showHelp();
    form_->move(150, 120);
    const QRect place = form_->geometry();
    mainWindow.activateWindow();
    // The other window must really have taken the activation, or the next showHelp would pass
    // without doing anything.
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));

    showHelp();
    QCOMPARE(form_->geometry(), place);
    QCOMPARE(QApplication::focusWidget(), form_->Memo1);
    // Counted by class name among all top-level widgets, to show that Show reused the window and
    // made no second one.
    int helpWindows = 0;
    for (const QWidget *window : QApplication::topLevelWidgets())
        helpWindows += window->inherits("TForm2") ? 1 : 0;
    QCOMPARE(helpWindows, 1);
}

void tst_TForm2::editsCaretSelectionAndScrollLastAcrossHideAndShow()
{
    showHelp();
    // The caret is after the filling, so the seven letters form the last line. Three steps left
    // with Shift then select its last three, "sek".
    QTest::keyClicks(form_->Memo1, QStringLiteral("dopisek"));
    for (int i = 0; i < 3; ++i)
        pressKey(Qt::Key_Left, Qt::ShiftModifier);
    const QByteArray text = form_->Memo1->model().wholeText();
    const SelectedRange selection = selectedRange(form_->Memo1->model().selection());
    const int scroll = form_->Memo1->verticalScrollBar()->value();
    QVERIFY(text.endsWith("\r\ndopisek"));
    // Checks the starting state, so that the comparison after reopening is not between two empty
    // selections.
    QCOMPARE(form_->Memo1->model().selectedText(), QByteArray("sek"));

    pressKey(Qt::Key_Escape);
    showHelp();
    QCOMPARE(QApplication::focusWidget(), form_->Memo1);
    QCOMPARE(form_->Memo1->model().wholeText(), text);
    QCOMPARE(selectedRange(form_->Memo1->model().selection()), selection);
    QCOMPARE(form_->Memo1->verticalScrollBar()->value(), scroll);
}

void tst_TForm2::rightClickGivesThePanesOwnMenu()
{
    showHelp();
    QPointer<QWidget> menuParent;
    bool menuOpened = false;
    // the pane's menu runs its own event loop until it is closed
    auto *poll = new QTimer(this);
    // The timer runs inside the menu's own event loop, which is why it is started before the
    // click: the click may not return until the menu is closed. Ticks before the menu appears do
    // nothing.
    connect(poll, &QTimer::timeout, this, [&, poll] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll->deleteLater();
        menuOpened = true;
        // Held in a QPointer, which turns null by itself should the parent be deleted with the
        // menu.
        menuParent = menu->parentWidget();
        menu->close();
    });
    poll->start(10);
    QWidget *viewport = form_->Memo1->viewport();
    // Sent to the window and not to the viewport, because Qt makes the context menu event out of
    // mouse input arriving at the window; a click delivered straight to a widget brings none.
    QTest::mouseClick(form_->windowHandle(), Qt::RightButton, {}, viewport->mapTo(form_.get(), viewport->rect().center()));
    QTRY_VERIFY(menuOpened);
    QVERIFY(menuParent);
    // The pane may give the menu itself or one of its inner widgets, such as the viewport, as
    // parent; both count as the pane's own.
    QVERIFY(menuParent == form_->Memo1 || form_->Memo1->isAncestorOf(menuParent));
}

void tst_TForm2::ctrlZUndoesAnEditOfTheHelpText()
{
    showHelp();
    QTest::keyClicks(form_->Memo1, QStringLiteral("x"));
    QVERIFY(form_->Memo1->model().wholeText().endsWith("\r\nx"));
    pressKey(Qt::Key_Z, Qt::ControlModifier);
    // Undo must stop at the stored text: the filling is not a step that Ctrl+Z could take back.
    QCOMPARE(form_->Memo1->model().wholeText(), storedHelpText);
    QVERIFY(form_->isVisible());
}

void tst_TForm2::hintShowsItsTextOnLimeForTwoAndAHalfSeconds()
{
    showHelp();
    // The duration is read as a property in milliseconds, so the test need not sit through it.
    QCOMPARE(form_->toolTipDuration(), 2500);
    restPointerOnThePane();
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("<ESC> zamyka okno pomocy"));
    QWidget *hint = shownHint();
    QVERIFY(hint);
    QCOMPARE(hint->palette().color(hint->backgroundRole()), lime);
    // "<ESC>" is shown as text, not taken for a tag
    QVERIFY(hint->sizeHint().width() > hint->fontMetrics().horizontalAdvance(QToolTip::text()));
}

void tst_TForm2::hintPauseIsHalfASecondOverThePane_data()
{
    QTest::addColumn<QString>("part");
    QTest::newRow("text") << QStringLiteral("viewport");
    QTest::newRow("scroll bar") << QStringLiteral("scroll bar");
    QTest::newRow("frame") << QStringLiteral("pane");
}

// The scroll bar and the frame are separate widgets from the viewport, and each is asked through
// its own style, so a pause set for one need not hold for the others.
void tst_TForm2::hintPauseIsHalfASecondOverThePane()
{
    QFETCH(QString, part);
    MemoPane *pane = form_->Memo1;
    const QWidget *underPointer = part == QLatin1String("viewport") ? pane->viewport()
                                  : part == QLatin1String("scroll bar") ? static_cast<QWidget *>(pane->verticalScrollBar())
                                                                        : pane;
    // Qt asks the style of the widget under the pointer for the pause
    QCOMPARE(underPointer->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, underPointer), 500);
}

void tst_TForm2::hintGoesAtOnce_data()
{
    QTest::addColumn<QString>("by");
    QTest::newRow("key") << QStringLiteral("key");
    QTest::newRow("click") << QStringLiteral("click");
    QTest::newRow("wheel") << QStringLiteral("wheel");
}

void tst_TForm2::hintGoesAtOnce()
{
    QFETCH(QString, by);
    showHelp();
    restPointerOnThePane();
    QVERIFY(QToolTip::isVisible());

    QWidget *viewport = form_->Memo1->viewport();
    const QPoint at = viewport->rect().center();
    if (by == QLatin1String("key")) {
        pressKey(Qt::Key_Right);
    } else if (by == QLatin1String("click")) {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    } else {
        // Qt Test has no wheel: the event goes where the window system would send it
        QWheelEvent wheel(at, viewport->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    }
    // No QTRY here, on purpose: the hint has to be gone as soon as the input is handled.
    // QToolTip::hideText alone would hide it a moment later.
    QVERIFY(!QToolTip::isVisible());
}

void tst_TForm2::hintLeavesWithThePointer()
{
    showHelp();
    restPointerOnThePane();
    QVERIFY(QToolTip::isVisible());

    // what Qt tells the window when the pointer leaves it, which the test's
    // mouse cannot do on this platform
    QEvent left(QEvent::Leave);
    QApplication::sendEvent(form_.get(), &left);

    // Leaving may take a moment, unlike a key or a click, hence up to a second of waiting.
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 1000);
}

void tst_TForm2::hintComesBackOnlyAfterLeavingAKeyOrAClick_data()
{
    QTest::addColumn<QString>("then");
    // Whether resting on the pane again brings the hint back. The first row is the one case where
    // it must not.
    QTest::addColumn<bool>("back");
    QTest::newRow("pointer moves on over the pane") << QStringLiteral("move") << false;
    QTest::newRow("pointer leaves and returns") << QStringLiteral("leave") << true;
    QTest::newRow("key") << QStringLiteral("key") << true;
    QTest::newRow("click") << QStringLiteral("click") << true;
}

void tst_TForm2::hintComesBackOnlyAfterLeavingAKeyOrAClick()
{
    QFETCH(QString, then);
    QFETCH(bool, back);
    showHelp();
    restPointerOnThePane();
    QVERIFY(QToolTip::isVisible());
    // stands for the hint running out its time
    QToolTip::hideText();
    // hideText hides after a short delay, so the test waits before it goes on; otherwise the old
    // hint could pass for a new one.
    QTRY_VERIFY(!QToolTip::isVisible());

    QWidget *viewport = form_->Memo1->viewport();
    if (then == QLatin1String("move")) {
        // Another point of the same viewport, so the pointer moves without leaving the pane.
        QTest::mouseMove(viewport, viewport->rect().topLeft() + QPoint(5, 5));
    } else if (then == QLatin1String("leave")) {
        // what Qt tells the window when the pointer leaves it, which the
        // test's mouse cannot do on this platform
        QEvent left(QEvent::Leave);
        QApplication::sendEvent(form_.get(), &left);
    } else if (then == QLatin1String("key")) {
        pressKey(Qt::Key_Right);
    } else {
        QTest::mouseClick(viewport, Qt::LeftButton);
    }
    restPointerOnThePane();
    // Each row rested the pointer a second time just above, so the result depends only on what
    // happened between the two rests.
    QCOMPARE(QToolTip::isVisible(), back);
}

// A window manager may minimise the window though it offers no minimise box.
void tst_TForm2::showBringsBackAMinimisedWindow()
{
    showHelp();
    form_->showMinimized();
    // Minimising may take effect later, and a showHelp that came before it would test nothing.
    QTRY_VERIFY(form_->isMinimized());

    showHelp();
    QVERIFY(!form_->isMinimized());
    QCOMPARE(QApplication::focusWidget(), form_->Memo1);
}

// Makes the main function with its QApplication. The moc output is included below it because a
// class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_MAIN(tst_TForm2)
#include "tst_TForm2.moc"
