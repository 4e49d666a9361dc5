/*
 * Runs a table of text operations against a bare TextModel and against the model of a MemoPane in
 * a visible window, and expects the same results from both. For each row the test builds the pane,
 * gives it a starting text and selection, runs the operation, and compares text, selection and
 * modified flag. It then saves to a file, compares the bytes, and checks what one undo leaves. On
 * the visible pane, operations and undos that alter the text run through a helper that also waits
 * for a repaint. The pane and the folder last for one row, because Qt Test calls init and cleanup
 * around each row.
 */
#include "forms/MemoPane.h"
#include "support/TempFolder.h"
#include "text/model/PaneFile.h"
#include "text/model/TextModel.h"
#include "viewer/ProgramEdits.h"

#include <QPointer>
#include <QStyleHints>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

// What the program or the user does to a pane's text, with a folder for its files.
using Operation = std::function<void(TextModel &, const TempFolder &)>;
// Test data columns travel as QVariant, so the function type has to be registered, at global
// scope, before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(Operation)

namespace {

// Counts the paintings of a widget.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    // Returning false passes the event on, so the widget still paints as usual while it is being
    // counted.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

// Every kind of pane keeps one contract, held by its model: a text no one
// sees (the scratch texts of the excerpt commands) and the pane the user sees.
// The shown pane also paints each change, laid out anew.
class tst_PaneContract : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyPaneKeepsTheContract_data();
    void everyPaneKeepsTheContract();

private:
    TextModel &paneOfKind(const QString &kind);
    // The shown pane paints after a change, and its layouts end where the text
    // ends: all of it fits, so the pane's bottom right corner is the text's end.
    void shownAfterTheChange(const std::function<void()> &change);

    // Set only for the "shown" kind. The window owns the pane, so this pointer turns null by
    // itself when the window is destroyed, and shownAfterTheChange relies on that to recognise a
    // row without a view.
    QPointer<MemoPane> memo_;

    // A row fills either window_ or bare_, depending on its kind.
    std::unique_ptr<QWidget> window_;
    std::unique_ptr<TextModel> bare_;
    std::unique_ptr<TempFolder> folder_;
};

void tst_PaneContract::initTestCase()
{
    // no blinking caret, so every painting counted comes of a change
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

void tst_PaneContract::init()
{
    folder_ = std::make_unique<TempFolder>();
}

// Destroying the window takes the MemoPane with it and clears memo_, so a following "no view" row
// can't mistake an old pane for its own.
void tst_PaneContract::cleanup()
{
    window_.reset();
    bare_.reset();
    folder_.reset();
}

// The returned reference is to a model held by bare_ or by the pane in window_, so it's valid only
// until cleanup.
TextModel &tst_PaneContract::paneOfKind(const QString &kind)
{
    if (kind == QLatin1String("no view")) {
        bare_ = std::make_unique<TextModel>();
        return *bare_;
    }
    window_ = std::make_unique<QWidget>();
    memo_ = new MemoPane(window_.get());
    memo_->setGeometry(0, 0, 300, 200);
    window_->resize(300, 200);
    window_->show();
    return memo_->model();
}

void tst_PaneContract::shownAfterTheChange(const std::function<void()> &change)
{
    if (!memo_) {
        change();
        return;
    }
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // The viewport is watched because a scroll area's contents are painted there, not on the outer
    // widget.
    PaintCount count(memo_->viewport());
    // the paintings due before the change
    QCoreApplication::processEvents();
    count.paints = 0;
    change();
    // Widget updates are normally painted later from the event loop, so this keeps processing
    // events until a painting arrives or the wait times out.
    QTRY_VERIFY(count.paints > 0);
    const QRect shown = memo_->viewport()->rect();
    QCOMPARE(memo_->positionAt(shown.bottomRight()), memo_->model().size());
}

void tst_PaneContract::everyPaneKeepsTheContract_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("typedBefore");
    QTest::addColumn<TextSelection>("selected");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<TextSelection>("selection");
    QTest::addColumn<bool>("modified");
    // what one undo leaves: the text before a single edit, or the same text
    // where there is nothing to undo
    QTest::addColumn<QByteArray>("undone");

    // These helpers capture their arguments by value, since the operations run after this function
    // has returned.
    const auto load = [](const QByteArray &file) {
        return Operation([file](TextModel &pane, const TempFolder &folder) {
            PaneFile(pane).load(folder.write(QStringLiteral("loaded.txt"), file));
        });
    };
    const auto append = [](const QByteArray &line) {
        return Operation([line](TextModel &pane, const TempFolder &) { appendLine(pane, line); });
    };
    const auto paste = [](const QByteArray &bytes) {
        return Operation([bytes](TextModel &pane, const TempFolder &) { pasteText(pane, bytes); });
    };
    const auto select = [](TextSelection selection) {
        return Operation([selection](TextModel &pane, const TempFolder &) { pane.select(selection); });
    };
    const Operation userTypes = [](TextModel &pane, const TempFolder &) { pane.replaceSelection("x", EditKind::Typing); };

    // Each row is added once per kind, with identical expectations. The values must follow the
    // column order and match the column types exactly, hence the explicit QByteArray and the
    // QString copy of the kind.
    for (const char *kind : {"no view", "shown"}) {
        const QString k = QString::fromLatin1(kind);
        // The ten bytes include the NUL: loading turns the lone \n and \r into \r\n and ends the
        // text at the NUL. It also drops the selection, clears the modified flag and leaves
        // nothing to undo.
        QTest::addRow("load, %s", kind) << k << QByteArray("former") << true << TextSelection{2, 4}
                                        << load(QByteArray("A\nB\rC\0tail", 10)) << QByteArray("A\r\nB\r\nC")
                                        << TextSelection{} << false << QByteArray("A\r\nB\r\nC");
        // "A" has no line break at its end, so one goes before "B" and none after: 1 + 2 + 1 puts
        // the caret at 4. In the next row the text already ends in a break, so "B" gets its own
        // after it and the caret lands at 3 + 1 + 2 = 6.
        QTest::addRow("append to a line, %s", kind) << k << QByteArray("A") << false << TextSelection{0, 1}
                                                    << append("B") << QByteArray("A\r\nB") << TextSelection{4, 4}
                                                    << false << QByteArray("A");
        QTest::addRow("append after a line break, %s", kind) << k << QByteArray("A\r\n") << false << TextSelection{}
                                                             << append("B") << QByteArray("A\r\nB\r\n")
                                                             << TextSelection{6, 6} << false << QByteArray("A\r\n");
        QTest::addRow("append to nothing, %s", kind) << k << QByteArray() << false << TextSelection{} << append("B")
                                                     << QByteArray("B\r\n") << TextSelection{3, 3} << false
                                                     << QByteArray();
        // The text counts as modified beforehand and stays so, whereas appending to a loaded text
        // leaves the flag false. Undo takes back just the append, not the earlier edit that put
        // "A" there.
        QTest::addRow("append lines to a typed text, %s", kind) << k << QByteArray("A") << true << TextSelection{0, 0}
                                                                << append("B\r\nC") << QByteArray("A\r\nB\r\nC")
                                                                << TextSelection{7, 7} << true << QByteArray("A");
        // The selection runs backwards from 3 to 1, so "bc" is replaced; the caret ends after the
        // five pasted bytes, at 1 + 5 = 6.
        QTest::addRow("paste over the selection, %s", kind) << k << QByteArray("abcd") << false << TextSelection{3, 1}
                                                            << paste("XY\r\nZ") << QByteArray("aXY\r\nZd")
                                                            << TextSelection{6, 6} << false << QByteArray("abcd");
        QTest::addRow("paste into a typed text, %s", kind) << k << QByteArray("ab") << true << TextSelection{1, 1}
                                                           << paste("X") << QByteArray("aXb") << TextSelection{2, 2}
                                                           << true << QByteArray("ab");
        // Unlike loading, pasting doesn't stop at a NUL but puts "?" in its place. The lone \n and
        // \r each become two bytes, so seven bytes grow to nine.
        QTest::addRow("paste of what no pane holds, %s", kind) << k << QByteArray() << false << TextSelection{}
                                                               << paste(QByteArray("a\0b\nc\rd", 7))
                                                               << QByteArray("a?b\r\nc\r\nd") << TextSelection{9, 9}
                                                               << false << QByteArray();
        // Position 3 lies between \r and \n, so that end moves back to 2, before the break, while
        // the direction is kept.
        QTest::addRow("select backwards into a line break, %s", kind)
            << k << QByteArray("ab\r\ncd") << false << TextSelection{} << select({3, 0}) << QByteArray("ab\r\ncd")
            << TextSelection{2, 0} << false << QByteArray("ab\r\ncd");
        // Typing sets the modified flag on a loaded text, which the append and paste rows above
        // leave false.
        QTest::addRow("the user types, %s", kind) << k << QByteArray("ab") << false << TextSelection{1, 1}
                                                  << userTypes << QByteArray("axb") << TextSelection{2, 2} << true
                                                  << QByteArray("ab");
    }
}

// Each operation's text, selection and modified flag, one undo after it, and
// the text written to a file as its pieces lie.
void tst_PaneContract::everyPaneKeepsTheContract()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, before);
    QFETCH(bool, typedBefore);
    QFETCH(TextSelection, selected);
    QFETCH(Operation, operation);
    QFETCH(QByteArray, text);
    QFETCH(TextSelection, selection);
    QFETCH(bool, modified);
    QFETCH(QByteArray, undone);
    TextModel &pane = paneOfKind(kind);
    // An edit leaves the text modified, while load leaves it unmodified; rows need both starting
    // states to show whether an operation preserves the flag.
    if (typedBefore)
        QVERIFY(pane.replace(0, 0, before));
    else
        pane.load(before);
    pane.select(selected);

    shownAfterTheChange([&] { operation(pane, *folder_); });
    QCOMPARE(pane.wholeText(), text);
    QCOMPARE(pane.selection(), selection);
    QCOMPARE(pane.modified(), modified);
    // Saving comes after the flag is compared and before the undo, so the undo must also work on a
    // text that has just been saved.
    PaneFile(pane).save(folder_->file(QStringLiteral("written.txt")));
    QCOMPARE(folder_->read(QStringLiteral("written.txt")), text);

    // An undo that changes nothing need not cause a painting, and waiting for one could time out,
    // so those rows call it directly.
    if (undone == text)
        pane.undo();
    else
        shownAfterTheChange([&] { pane.undo(); });
    QCOMPARE(pane.wholeText(), undone);
}

// Supplies a main function with the application object that widgets need. The moc include follows
// because a Q_OBJECT class defined in a .cpp file needs its generated code compiled in the same
// place.
QTEST_MAIN(tst_PaneContract)
#include "tst_PaneContract.moc"
