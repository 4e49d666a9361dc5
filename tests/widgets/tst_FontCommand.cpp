/*
 * Runs the font command on a real viewer and compares what the viewer shows before and after.
 * init() loads a short text into a shown window and selects a range that the tests expect to find
 * unchanged. Two tests hand the command a scripted dialog and compare SeenViewer snapshots taken
 * around the click. The last one uses the real dialog, whose answer has to be arranged before the
 * command runs, because the command returns only once the dialog is closed.
 */
#include "forms/MemoPane.h"
#include "forms/RememberingFontDialog.h"
#include "support/SelectedRange.h"
#include "support/TempFolder.h"
#include "support/WidgetDriving.h"
#include "support/WidgetFakes.h"
#include "text/model/PaneFile.h"
#include "text/model/TextModel.h"
#include "viewer/FontCommand.h"

#include <QApplication>
#include <QFontDialog>
#include <QVBoxLayout>
#include <QtTest/QtTest>

#include <memory>

// The font command on the real viewer: with the dialog answered by the test,
// and once with the real dialog answered through its keys.
class tst_FontCommand : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void viewerTakesTheChosenLookAndKeepsItsText_data();
    void viewerTakesTheChosenLookAndKeepsItsText();
    void cancelChangesNothing();
    void realDialogOpensWithItsOwnFontNeverTheViewers();

private:
    std::unique_ptr<QWidget> window_;
    // Owned by window_ as its parent, so it is valid from init() until cleanup() resets the
    // window.
    MemoPane *memo_ = nullptr;
    std::unique_ptr<TempFolder> folder_;
};

namespace {

const SelectedRange excerpt{3, 12};

// Differs from the look that init() gives the viewer in family, size, each style and effect, so
// that an attribute the command left out is noticed.
TextLook serifLook()
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(20);
    font.setBold(true);
    font.setItalic(true);
    font.setUnderline(true);
    font.setStrikeOut(true);
    return {font, QColor(0x80, 0x00, 0x80)};
}

// What the user sees of the viewer's text and its font.
struct SeenViewer
{
    QByteArray text;
    SelectedRange selection;
    bool modified;
    QFont font;
    QColor colour;

    // Copies the values at one moment, so a snapshot made before the command still holds the old
    // state afterwards. The colour is the palette's Text role, the one a look's colour is expected
    // in.
    explicit SeenViewer(const MemoPane &memo)
        : text(memo.model().wholeText()), selection(selectedRange(memo.model().selection())),
          modified(memo.model().modified()), font(memo.font()),
          colour(memo.palette().color(QPalette::Text))
    {
    }
};

// Reads the font the open dialog shows, then confirms it or cancels.
void answerFontDialog(QFont &shown, bool confirm)
{
    // Only arranges the answer; the code inside runs later, within the dialog's own event loop.
    // The caller's font is written through a reference and must still exist then.
    whenModalWidgetOpens([&shown, confirm](QWidget *modal) {
        auto *dialog = qobject_cast<QFontDialog *>(modal);
        // A modal window of another kind is closed, so that the command can return and the test
        // fails on its comparisons and doesn't hang.
        if (!dialog) {
            modal->close();
            return;
        }
        shown = dialog->currentFont();
        QTest::keyClick(dialog, confirm ? Qt::Key_Return : Qt::Key_Escape);
        // If the key didn't close the dialog, this ends its loop so that the test can go on.
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace

void tst_FontCommand::init()
{
    window_ = std::make_unique<QWidget>();
    memo_ = new MemoPane(window_.get());
    memo_->setPaneFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    auto *layout = new QVBoxLayout(window_.get());
    layout->addWidget(memo_);
    window_->resize(400, 300);
    window_->show();
    // Key presses in the tests need an active window, and the focus set below takes effect there.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    memo_->setFocus();
    folder_ = std::make_unique<TempFolder>();
    // The last four bytes lie above 0x7F, so the text compared later includes letters outside
    // ASCII. The selection is made after loading, on the text it belongs to.
    PaneFile(memo_->model()).load(folder_->write(QStringLiteral("a.txt"), "Pierwszy\r\nwiersz za\xBF\xF3\xB3\xE6"));
    memo_->model().select({excerpt.start, excerpt.end});
    QCOMPARE(selectedRange(memo_->model().selection()), excerpt);
}

void tst_FontCommand::cleanup()
{
    window_.reset();
    folder_.reset();
}

void tst_FontCommand::viewerTakesTheChosenLookAndKeepsItsText_data()
{
    QTest::addColumn<bool>("edited");
    QTest::newRow("unmodified") << false;
    QTest::newRow("modified") << true;
}

void tst_FontCommand::viewerTakesTheChosenLookAndKeepsItsText()
{
    QFETCH(bool, edited);
    if (edited) {
        // Typing moves the caret to the end, so the excerpt is selected again. The text is then
        // modified, with the same selection as in the other row.
        QTest::keyClick(memo_, Qt::Key_End, Qt::ControlModifier);
        typeWidgetText(memo_, QStringLiteral("!"));
        memo_->model().select({excerpt.start, excerpt.end});
    }
    const SeenViewer before(*memo_);
    QCOMPARE(before.modified, edited);
    ScriptedFontDialog dialog;
    dialog.answers = {serifLook()};

    FontCommand(dialog, *memo_).Fonty1Click();

    const SeenViewer after(*memo_);
    // One run shows that the command asked the dialog once, and the look that follows is the one
    // it answered.
    QCOMPARE(dialog.runs, 1);
    QCOMPARE(after.text, before.text);
    QCOMPARE(after.selection, excerpt);
    QCOMPARE(after.modified, edited);
    QCOMPARE(after.font.family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(after.font.pixelSize(), 20);
    QVERIFY(after.font.bold());
    QVERIFY(after.font.italic());
    QVERIFY(after.font.underline());
    QVERIFY(after.font.strikeOut());
    QCOMPARE(after.colour, QColor(0x80, 0x00, 0x80));
    // the text is laid out in the new font at once
    QVERIFY(memo_->characterRect(0).height() >= 20);
}

void tst_FontCommand::cancelChangesNothing()
{
    const SeenViewer before(*memo_);
    // Left without answers, the scripted dialog acts as a cancelled one. Checking its run count
    // shows that nothing changed although the dialog was opened.
    ScriptedFontDialog dialog;

    FontCommand(dialog, *memo_).Fonty1Click();

    const SeenViewer after(*memo_);
    QCOMPARE(dialog.runs, 1);
    QCOMPARE(after.text, before.text);
    QCOMPARE(after.selection, before.selection);
    QCOMPARE(after.modified, before.modified);
    QCOMPARE(after.font, before.font);
    QCOMPARE(after.colour, before.colour);
}

// At first the dialog shows 8 points while the viewer shows 10, so confirming
// it unchanged makes the viewer's text smaller; later it opens with the font
// confirmed last, whatever the viewer shows.
void tst_FontCommand::realDialogOpensWithItsOwnFontNeverTheViewers()
{
    RememberingFontDialog dialog;
    FontCommand command(dialog, *memo_);
    // 10 points at 96 dots an inch are 10 * 96 / 72 = 13.3, so 13 pixels. The dialog's 8 points
    // come to 10.7, so 11 pixels, the size expected after confirming.
    QCOMPARE(QFontInfo(memo_->font()).pixelSize(), 13);
    const QColor textColour = QApplication::palette().color(QPalette::WindowText);

    QFont shown;
    answerFontDialog(shown, true);
    command.Fonty1Click();
    QCOMPARE(QFontInfo(shown).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(shown.pointSize(), 8);
    QVERIFY(!shown.bold());
    QCOMPARE(QFontInfo(memo_->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(memo_->font().pixelSize(), 11);
    QVERIFY(!memo_->font().bold());
    QCOMPARE(memo_->palette().color(QPalette::Text), textColour);
    QCOMPARE(selectedRange(memo_->model().selection()), excerpt);
    QVERIFY(!memo_->model().modified());

    // The viewer gets a look the dialog knows nothing of. The dialog must still open with its 8
    // points, and cancelling must leave the viewer this look.
    TextLook other = serifLook();
    memo_->setLook(other);
    answerFontDialog(shown, false);
    command.Fonty1Click();
    QCOMPARE(QFontInfo(shown).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(shown.pointSize(), 8);
    QCOMPARE(memo_->font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(memo_->font().pixelSize(), 20);
    QCOMPARE(memo_->palette().color(QPalette::Text), other.colour);
}

QTEST_MAIN(tst_FontCommand)
#include "tst_FontCommand.moc"
