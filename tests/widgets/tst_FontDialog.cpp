/*
 * Checks the font dialog as a user meets it: what it opens with, what it returns, what it
 * remembers, and how keys and a screen reader get about in it. run() returns only when the dialog
 * is closed, so each test first arranges its answer with answerNextDialog() or
 * whenModalWidgetOpens(), then calls run() and compares. SeenFontDialog carries what was shown out
 * of the dialog, taken before the test's own actions in it. The object under test lives through
 * several runs where the memory of the last confirmed look matters.
 */
#include "forms/RememberingFontDialog.h"
#include "support/DialogPlace.h"
#include "support/WidgetDriving.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QStringListModel>
#include <QtTest/QtTest>

#include <functional>

namespace {

// What the open dialog showed the user.
struct SeenFontDialog
{
    QFont font;
    // The text of the current entry, empty when the dialog's colour is none of those listed.
    QString colour;
    // The frame includes the window's title bar and borders, client leaves them out; the check of
    // the dialog's place needs both.
    QRect frame;
    QRect client;
    QRect screenArea;
    Qt::WindowModality modality = Qt::NonModal;
};

// Finds the list through the label whose buddy it is, which also ties the label to it for the
// keyboard. Returns null when there is no such label or its buddy is no combo box, and callers
// take that as the wrong dialog.
QComboBox *colourList(QFontDialog *dialog)
{
    for (const QLabel *label : dialog->findChildren<QLabel *>()) {
        if (label->text() == QStringLiteral("Kolor:"))
            return qobject_cast<QComboBox *>(label->buddy());
    }
    return nullptr;
}

// The field where the user types a size: the one editable field that is
// not the sample.
QLineEdit *sizeField(QFontDialog *dialog)
{
    for (QLineEdit *field : dialog->findChildren<QLineEdit *>()) {
        // Qt makes the family and style fields read-only and names its sample field, so what
        // passes both checks is the size.
        if (!field->isReadOnly() && field->objectName() != QStringLiteral("qt_fontDialog_sampleEdit"))
            return field;
    }
    return nullptr;
}

// Ticks the check box with the Space key, as a user who tabbed to it does.
void tick(QFontDialog *dialog, const QString &text)
{
    for (QCheckBox *box : dialog->findChildren<QCheckBox *>()) {
        if (box->text() == text) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
            // Space toggles, so a box that was ticked already would end up clear and fail here.
            QVERIFY(box->isChecked());
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no check box ") + text));
}

// Clicks the entry of whichever of the dialog's lists holds it.
void clickEntry(QFontDialog *dialog, const QString &entry)
{
    for (QListView *list : dialog->findChildren<QListView *>()) {
        // Qt's font dialog keeps its families, styles and sizes in string list models. A list with
        // another model, such as a combo box's popup, gives row -1 and is passed over.
        const auto *model = qobject_cast<QStringListModel *>(list->model());
        const qsizetype row = model ? model->stringList().indexOf(entry) : -1;
        if (row >= 0) {
            // Must come before the rectangle is taken: an entry further down the list lies outside
            // the viewport, and a click at its place would miss.
            list->scrollTo(model->index(int(row), 0));
            const QRect at = list->visualRect(model->index(int(row), 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no list holds ") + entry));
}

void clickButton(QFontDialog *dialog, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(which), Qt::LeftButton);
}

// Notes what the next dialog shows, lets act do what the user does in it,
// then confirms it or cancels it.
void answerNextDialog(SeenFontDialog &seen, bool confirm, std::function<void(QFontDialog *)> act = {})
{
    // Has to be arranged before run(), as the code inside runs in the dialog's event loop. seen is
    // written through a reference and must outlive the run, while act is copied.
    whenModalWidgetOpens([&seen, confirm, act](QWidget *modal) {
        auto *dialog = qobject_cast<QFontDialog *>(modal);
        QComboBox *colours = dialog ? colourList(dialog) : nullptr;
        if (!colours) {
            modal->close();
            return;
        }
        // Read before act changes anything, so seen tells how the dialog opened and not what was
        // picked in it.
        seen.font = dialog->currentFont();
        seen.colour = colours->currentText();
        seen.frame = dialog->frameGeometry();
        seen.client = dialog->geometry();
        seen.screenArea = QGuiApplication::primaryScreen()->availableGeometry();
        seen.modality = dialog->windowModality();
        if (act)
            act(dialog);
        clickButton(dialog, confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        // A dialog the button didn't close is rejected, so that run() returns and the test fails
        // instead of hanging.
        if (dialog->isVisible())
            dialog->reject();
    });
}

// The user picks a colour from the list with the arrow keys.
void pickColour(QFontDialog *dialog, int downs)
{
    // Counts from the current entry: two steps from Czarny, entry 0, reach Zielony, entry 2. With
    // no current entry the first step lands on entry 0.
    QComboBox *colours = colourList(dialog);
    colours->setFocus();
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(colours, Qt::Key_Down);
}

// The controls Tab stops at, from the dialog's first one round to it again.
QList<QWidget *> tabStops(QFontDialog *dialog)
{
    QList<QWidget *> stops;
    // Qt links the widgets of a window in a ring, so starting behind the dialog and stopping at it
    // visits each one once. Hidden or disabled widgets and those that take no Tab are then left
    // out.
    for (QWidget *widget = dialog->nextInFocusChain(); widget != dialog; widget = widget->nextInFocusChain()) {
        if (widget->isVisibleTo(dialog) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus))
            stops << widget;
    }
    return stops;
}

} // namespace

class tst_FontDialog : public QObject
{
    Q_OBJECT

private slots:
    void firstUseShowsTheWindowsFontAtEightPoints();
    void confirmedSizeComesInPixels_data();
    void confirmedSizeComesInPixels();
    void chosenStyleAndEffectsComeBack();
    void laterUseOpensWithTheLookConfirmedLast();
    void colourChangesOnlyWhenPicked();
    void colourListHoldsTheSixteenBasicColours();
    void otherWindowsTakeNoInputWhileItIsOpen();
    void tabGoesFromTheEffectsToTheColours();
    void screenReaderReadsTheChosenColoursName();
};

void tst_FontDialog::firstUseShowsTheWindowsFontAtEightPoints()
{
    RememberingFontDialog fonts;
    SeenFontDialog seen;
    answerNextDialog(seen, false);
    // A cancelled run gives no look at all, which differs from giving back the old one.
    QCOMPARE(fonts.run(), std::nullopt);
    QCOMPARE(QFontInfo(seen.font).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(seen.font.pointSize(), 8);
    QVERIFY(!seen.font.bold());
    QVERIFY(!seen.font.italic());
    QVERIFY(!seen.font.underline());
    QVERIFY(!seen.font.strikeOut());
    QCOMPARE(seen.colour, QStringLiteral("Czarny"));
    // An empty text means that no fault was found; otherwise the failure message tells what is
    // wrong with the place.
    QCOMPARE(dialogPlaceFault(seen.frame, seen.client, seen.screenArea), QString());
    QCOMPARE(seen.modality, Qt::ApplicationModal);
}

void tst_FontDialog::confirmedSizeComesInPixels_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<int>("pixels");
    // Pixels are points * 96 / 72, rounded: 8 gives 10.7 and so 11, 10 gives 13.3 and so 13, 11
    // gives 14.7 and so 15, 200 gives 266.7 and so 267. An empty entry leaves the size as the
    // dialog opened.
    QTest::newRow("as it opens") << QString() << 11;
    QTest::newRow("10 points") << QStringLiteral("10") << 13;
    QTest::newRow("11 points") << QStringLiteral("11") << 15;
    // the program sets no upper limit of its own
    QTest::newRow("200 points") << QStringLiteral("200") << 267;
}

void tst_FontDialog::confirmedSizeComesInPixels()
{
    QFETCH(QString, points);
    QFETCH(int, pixels);
    RememberingFontDialog fonts;
    SeenFontDialog seen;
    answerNextDialog(seen, true, [points](QFontDialog *dialog) {
        if (points.isEmpty())
            return;
        QLineEdit *field = sizeField(dialog);
        QTest::mouseClick(field, Qt::LeftButton);
        // Selects the old size, so that the typed digits replace it and aren't added to it.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        typeWidgetText(field, points);
    });
    const std::optional<TextLook> look = fonts.run();
    QVERIFY(look);
    QCOMPARE(QFontInfo(look->font).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(look->font.pixelSize(), pixels);
    // Qt answers -1 for the points of a font whose size was set in pixels.
    QCOMPARE(look->font.pointSize(), -1);
}

void tst_FontDialog::chosenStyleAndEffectsComeBack()
{
    RememberingFontDialog fonts;
    SeenFontDialog seen;
    answerNextDialog(seen, true, [](QFontDialog *dialog) {
        // The family goes first, so that Bold is picked among the styles of that family.
        clickEntry(dialog, QStringLiteral("DejaVu Serif"));
        clickEntry(dialog, QStringLiteral("Bold"));
        // The text of a check box includes the & that marks its access letter, so the names here
        // need it too.
        tick(dialog, QStringLiteral("&Underline"));
        tick(dialog, QStringLiteral("Stri&keout"));
    });
    const std::optional<TextLook> look = fonts.run();
    QVERIFY(look);
    QCOMPARE(look->font.family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(look->font.pixelSize(), 11);
    QVERIFY(look->font.bold());
    QVERIFY(!look->font.italic());
    QVERIFY(look->font.underline());
    QVERIFY(look->font.strikeOut());
}

void tst_FontDialog::laterUseOpensWithTheLookConfirmedLast()
{
    RememberingFontDialog fonts;
    SeenFontDialog seen;
    answerNextDialog(seen, true, [](QFontDialog *dialog) {
        clickEntry(dialog, QStringLiteral("Bold"));
        clickEntry(dialog, QStringLiteral("12"));
        pickColour(dialog, 2);
    });
    const std::optional<TextLook> confirmed = fonts.run();
    QVERIFY(confirmed);
    // 12 points are 12 * 96 / 72 = 16 pixels exactly, and two steps down from black reach green.
    QCOMPARE(confirmed->font.pixelSize(), 16);
    QVERIFY(confirmed->font.bold());
    QCOMPARE(confirmed->colour, QColor(0x00, 0x80, 0x00));

    // a cancelled use is forgotten
    answerNextDialog(seen, false, [](QFontDialog *dialog) {
        clickEntry(dialog, QStringLiteral("Regular"));
        pickColour(dialog, 5);
    });
    // The picks made before cancelling come after seen was filled, so the checks below still
    // describe the look confirmed in the first run. The third run shows that the cancelled picks
    // left no trace.
    QCOMPARE(fonts.run(), std::nullopt);
    QCOMPARE(seen.font.pointSize(), 12);
    QVERIFY(seen.font.bold());
    QCOMPARE(seen.colour, QStringLiteral("Zielony"));

    answerNextDialog(seen, true);
    // Confirming without touching anything must give the same look back, size and colour included,
    // so opening the dialog mustn't alter what it remembers.
    QCOMPARE(fonts.run(), confirmed);
    QCOMPARE(seen.font.pointSize(), 12);
    QVERIFY(seen.font.bold());
    QCOMPARE(seen.colour, QStringLiteral("Zielony"));
}

// Windows may draw text in a colour that is none of the sixteen: it stays
// until the user picks one.
void tst_FontDialog::colourChangesOnlyWhenPicked()
{
    const QPalette systemColours = QApplication::palette();
    QPalette ownColours = systemColours;
    const QColor ownColour(0x20, 0x30, 0x40);
    ownColours.setColor(QPalette::WindowText, ownColour);
    // The changed palette is in place just while the dialog object is made and is put back before
    // it runs. The colour found later can thus have come only from the constructor.
    QApplication::setPalette(ownColours);
    RememberingFontDialog fonts;
    QApplication::setPalette(systemColours);

    SeenFontDialog seen;
    answerNextDialog(seen, true, [](QFontDialog *dialog) { clickEntry(dialog, QStringLiteral("10")); });
    std::optional<TextLook> look = fonts.run();
    QVERIFY(look);
    QCOMPARE(look->colour, ownColour);
    // No entry matches the colour, so none is current. Only the size was picked, and confirming it
    // must not turn the colour into one of the sixteen.
    QCOMPARE(seen.colour, QString());

    answerNextDialog(seen, true, [](QFontDialog *dialog) { pickColour(dialog, 1); });
    look = fonts.run();
    QVERIFY(look);
    // One step down from no current entry lands on the first, black. The 13 pixels checked next
    // are the 10 points confirmed in the run before.
    QCOMPARE(look->colour, QColor(0x00, 0x00, 0x00));
    QCOMPARE(look->font.pixelSize(), 13);
}

void tst_FontDialog::colourListHoldsTheSixteenBasicColours()
{
    RememberingFontDialog fonts;
    QStringList names;
    QList<QColor> colours;
    whenModalWidgetOpens([&names, &colours](QWidget *modal) {
        auto *dialog = qobject_cast<QFontDialog *>(modal);
        if (QComboBox *list = dialog ? colourList(dialog) : nullptr) {
            for (int i = 0; i < list->count(); ++i) {
                names.append(list->itemText(i));
                // Each entry carries its colour as item data beside the name, and the test reads
                // both so that a name paired with the wrong colour is noticed.
                colours.append(list->itemData(i).value<QColor>());
            }
        }
        modal->close();
    });
    QCOMPARE(fonts.run(), std::nullopt);
    QCOMPARE(names, (QStringList{"Czarny", "Kasztanowy", "Zielony", "Oliwkowy", "Granatowy", "Purpurowy",
                                 "Zielonomodry", "Szary", "Srebrny", "Czerwony", "Limonkowy", "Żółty",
                                 "Niebieski", "Fuksja", "Akwamaryna", "Biały"}));
    // The order matters as well as the values, since pickColour() counts its steps by it.
    // fromRgb() ignores the alpha byte, so these colours are opaque, as the list's must be to
    // compare equal.
    const QList<QColor> basic{QColor::fromRgb(QRgb(0x000000)), QColor::fromRgb(QRgb(0x800000)), QColor::fromRgb(QRgb(0x008000)), QColor::fromRgb(QRgb(0x808000)),
                              QColor::fromRgb(QRgb(0x000080)), QColor::fromRgb(QRgb(0x800080)), QColor::fromRgb(QRgb(0x008080)), QColor::fromRgb(QRgb(0x808080)),
                              QColor::fromRgb(QRgb(0xC0C0C0)), QColor::fromRgb(QRgb(0xFF0000)), QColor::fromRgb(QRgb(0x00FF00)), QColor::fromRgb(QRgb(0xFFFF00)),
                              QColor::fromRgb(QRgb(0x0000FF)), QColor::fromRgb(QRgb(0xFF00FF)), QColor::fromRgb(QRgb(0x00FFFF)), QColor::fromRgb(QRgb(0xFFFFFF))};
    QCOMPARE(colours, basic);
}

void tst_FontDialog::otherWindowsTakeNoInputWhileItIsOpen()
{
    QPushButton window(QStringLiteral("Okno"));
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    int clicks = 0;
    connect(&window, &QPushButton::clicked, this, [&clicks] { ++clicks; });

    RememberingFontDialog fonts;
    SeenFontDialog seen;
    answerNextDialog(seen, false, [&window](QFontDialog *) {
        // Sent through the window's handle, the way a user's click arrives, so that the modal
        // dialog gets to block it.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, window.rect().center());
    });
    QCOMPARE(fonts.run(), std::nullopt);
    QCOMPARE(clicks, 0);
    QCOMPARE(seen.modality, Qt::ApplicationModal);

    // The same click once the dialog is gone does count, which shows that the one before was
    // blocked and didn't simply miss the button.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, window.rect().center());
    QCOMPARE(clicks, 1);
}

// Tab stops at the colours next after underline and strike-out, not after
// the dialog's buttons.
void tst_FontDialog::tabGoesFromTheEffectsToTheColours()
{
    RememberingFontDialog fonts;
    QStringList stops;
    whenModalWidgetOpens([&stops](QWidget *modal) {
        auto *dialog = qobject_cast<QFontDialog *>(modal);
        if (dialog) {
            for (QWidget *stop : tabStops(dialog))
                stops << (stop == colourList(dialog) ? QStringLiteral("colours") : QString::fromLatin1(stop->metaObject()->className()));
        }
        modal->close();
    });
    QCOMPARE(fonts.run(), std::nullopt);
    const qsizetype colours = stops.indexOf(QStringLiteral("colours"));
    // indexOf() gives -1 when the list is no Tab stop, and the next check needs an entry before
    // it.
    QVERIFY(colours > 0);
    QCOMPARE(stops[colours - 1], QStringLiteral("QCheckBox"));
    // No check box may follow the colours, and the first push button must, so the list stands
    // between the effects and the buttons.
    QVERIFY(stops.lastIndexOf(QStringLiteral("QCheckBox")) < colours);
    QVERIFY(stops.indexOf(QStringLiteral("QPushButton")) > colours);
}

namespace {

// What a screen reader reads of the colour list: its value and its text.
// (Offscreen, Qt tells no accessibility events; tests/e2e/screen_reader.py
// hears the new colours.)
struct HeardColour
{
    QAccessible::Role role = QAccessible::NoRole;
    QString text;
    QString value;
    // -1 stays when nothing is selected, which tells that case from a selection starting at 0.
    int selectionStart = -1;
    int selectionEnd = -1;
};

HeardColour heardColour(QComboBox *colours)
{
    HeardColour heard;
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(colours);
    QAccessibleTextInterface *text = list->textInterface();
    // Without a text interface the result keeps its defaults, and the test then fails on the role
    // and the text.
    if (!text)
        return heard;
    heard.role = list->role();
    heard.text = text->text(0, text->characterCount());
    heard.value = list->text(QAccessible::Value);
    if (text->selectionCount() == 1)
        text->selection(0, &heard.selectionStart, &heard.selectionEnd);
    return heard;
}

} // namespace

// Qt gives a closed list of choices no text, so a screen reader named the
// list and never the colour chosen in it.
void tst_FontDialog::screenReaderReadsTheChosenColoursName()
{
    RememberingFontDialog fonts;
    HeardColour opened;
    HeardColour picked;
    HeardColour none;
    SeenFontDialog seen;
    answerNextDialog(seen, false, [&opened, &picked, &none](QFontDialog *dialog) {
        QComboBox *colours = colourList(dialog);
        // Sets a known start, so that two steps down reach Zielony.
        colours->setCurrentIndex(0);
        opened = heardColour(colours);
        pickColour(dialog, 2);
        picked = heardColour(colours);
        colours->setCurrentIndex(-1);
        none = heardColour(colours);
    });
    // What run() returns doesn't matter here: the dialog is cancelled, and what was heard in it is
    // compared below.
    fonts.run();

    QCOMPARE(opened.role, QAccessible::ComboBox);
    QCOMPARE(opened.text, QStringLiteral("Czarny"));
    QCOMPARE(opened.value, QStringLiteral("Czarny"));
    QCOMPARE(picked.text, QStringLiteral("Zielony"));
    QCOMPARE(picked.value, QStringLiteral("Zielony"));
    // all of it selected: a screen reader speaks a new text only so
    QCOMPARE(picked.selectionStart, 0);
    // Zielony has 7 letters, so a selection from 0 to 7 covers the whole name.
    QCOMPARE(picked.selectionEnd, 7);
    // a colour outside the list, as the dialog shows it
    QCOMPARE(none.text, QString());
    QCOMPARE(none.selectionStart, -1);
}

QTEST_MAIN(tst_FontDialog)
#include "tst_FontDialog.moc"
