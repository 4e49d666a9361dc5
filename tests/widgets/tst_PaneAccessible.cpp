#include "text/rules/CodePage.h"
#include "support/PlainTextPane.h"
#include "text/rules/TextRules.h"
#include "text/model/TextModel.h"
#include "text/view/LineCuts.h"
#include "text/view/TextView.h"

#include <QAccessible>
#include <QInputMethodEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QtTest/QtTest>

#include <memory>

// The program's pane read through QAccessible answers as a plain text pane does, asked
// the same questions over the same text.
class tst_PaneAccessible : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answersAsThePlainTextPane_data();
    void answersAsThePlainTextPane();
    void characterRectanglesLeadBackToTheirCharacters();
    void answersRunOnAcrossTheCutsOfALongLine();
    void characterBoxesStandAfterAComposition();
    void answersOfALongTextStopAtTheBound_data();
    void answersOfALongTextStopAtTheBound();
    void rowsAllowForAComposition();
    void rowRangesOfShortLines_data();
    void rowRangesOfShortLines();
    void rowsAreAsAGtkTextViewGivesThem_data();
    void rowsAreAsAGtkTextViewGivesThem();
    void readRowByRowEveryCharacterComesOnce_data();
    void readRowByRowEveryCharacterComesOnce();
    void boxesOutsideTheViewStandAboveAndBelowItInOrder();

private:
    void load(const QByteArray &bytes);
    static QStringList answersOf(QWidget *pane, int anchor, int caret);

    std::unique_ptr<QWidget> window_;
    TextModel model_;
    PlainTextPane *plain_ = nullptr;
    TextView *view_ = nullptr;
};

void tst_PaneAccessible::init()
{
    window_ = std::make_unique<QWidget>();
    plain_ = new PlainTextPane(window_.get());
    view_ = new TextView(model_, window_.get());
    auto *layout = new QHBoxLayout(window_.get());
    layout->addWidget(plain_);
    layout->addWidget(view_);
    window_->resize(900, 300);
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void tst_PaneAccessible::cleanup()
{
    window_.reset();
}

void tst_PaneAccessible::load(const QByteArray &bytes)
{
    plain_->loadText(toPaneText(QByteArrayView(bytes)).text);
    model_.load(bytes);
}

void tst_PaneAccessible::answersAsThePlainTextPane_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::newRow("Polish sentences on lines, selected across them")
        << QStringLiteral("Zażółć gęślą jaźń, proszę.  Drugie? Tak!\r\nb\r\n\r\n (x) a-b  \r\nend") << 3 << 45;
    QTest::newRow("a line wrapped into rows") << QStringLiteral("słowo ").repeated(40) + QStringLiteral("\r\nkoniec") << 10 << 10;
    QTest::newRow("a line wrapped inside a word") << QString(300, u'X') << 0 << 0;
    QTest::newRow("caret at the end") << QStringLiteral("ab\r\ncd") << 5 << 5;
    QTest::newRow("empty") << QString() << 0 << 0;
    QTest::newRow("line breaks only, selected backwards") << QStringLiteral("\r\n\r\n") << 2 << 1;
    QTest::newRow("tabs, spaces and word separators") << QStringLiteral("a\tb  c--d..e f;\r\n  €x") << 0 << 4;
}

void tst_PaneAccessible::answersAsThePlainTextPane()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    load(codepage::fromUnicode(text));
    const QStringList plain = answersOf(plain_, anchor, caret);
    const QStringList ours = answersOf(view_, anchor, caret);
    for (qsizetype i = 0; i < std::min(plain.size(), ours.size()); ++i)
        QCOMPARE(ours[i], plain[i]);
    QCOMPARE(ours.size(), plain.size());
}

QStringList tst_PaneAccessible::answersOf(QWidget *pane, int anchor, int caret)
{
    pane->setFocus();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(pane);
    QAccessibleTextInterface *text = accessible->textInterface();
    text->setSelection(0, anchor, caret);
    const QAccessible::State state = accessible->state();
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    const int count = text->characterCount();
    QStringList answers{
        QStringLiteral("role %1").arg(accessible->role()),
        QStringLiteral("editable %1, multi-line %2, focusable %3, focused %4, selectable text %5, read-only %6")
            .arg(state.editable).arg(state.multiLine).arg(state.focusable).arg(state.focused).arg(state.selectableText).arg(state.readOnly),
        QStringLiteral("value \"%1\"").arg(accessible->text(QAccessible::Value)),
        QStringLiteral("%1 characters: \"%2\"").arg(count).arg(text->text(0, count)),
        QStringLiteral("caret at %1").arg(text->cursorPosition()),
        QStringLiteral("%1 selections, the first %2-%3").arg(text->selectionCount()).arg(start).arg(end),
    };
    using Ask = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int *, int *) const;
    const std::pair<const char *, Ask> asks[] = {{"at", &QAccessibleTextInterface::textAtOffset},
                                                 {"before", &QAccessibleTextInterface::textBeforeOffset},
                                                 {"after", &QAccessibleTextInterface::textAfterOffset}};
    // rows are as a GTK text view gives them (rowsAreAsAGtkTextViewGivesThem)
    const std::pair<const char *, QAccessible::TextBoundaryType> boundaries[] = {
        {"character", QAccessible::CharBoundary}, {"word", QAccessible::WordBoundary},
        {"sentence", QAccessible::SentenceBoundary}, {"paragraph", QAccessible::ParagraphBoundary},
        {"whole", QAccessible::NoBoundary}};
    for (int offset = 0; offset <= count; ++offset) {
        for (const auto &[askName, ask] : asks) {
            for (const auto &[boundaryName, boundary] : boundaries) {
                const QString found = (text->*ask)(offset, boundary, &start, &end);
                answers << QStringLiteral("%1 %2 %3: %4-%5 \"%6\"").arg(QLatin1String(boundaryName), QLatin1String(askName))
                               .arg(offset).arg(start).arg(end).arg(found);
            }
        }
    }
    QAccessibleEditableTextInterface *editable = accessible->editableTextInterface();
    editable->insertText(0, QStringLiteral("ą\n"));
    editable->replaceText(1, 2, QStringLiteral("€ "));
    editable->deleteText(count, count + 2);
    answers << QStringLiteral("edited to \"%1\"").arg(accessible->text(QAccessible::Value));
    return answers;
}

// Where the plain text pane answers no offset at any point (-1), and puts every
// line's characters on its first row, the program's pane's boxes lead back.
void tst_PaneAccessible::characterRectanglesLeadBackToTheirCharacters()
{
    // empty lines after, so that the pane scrolls as far as the second line
    load(codepage::fromUnicode(u"Zażółć\r\n\r\ngęślą jaźń") + QByteArray("\r\n").repeated(40));
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(view_)->textInterface();
    for (int offset = 0; offset <= 18; ++offset) {
        const QRect box = text->characterRect(offset);
        QVERIFY(!box.isEmpty());
        QCOMPARE(text->offsetAtPoint(box.center()), offset);
    }
    QVERIFY(text->characterRect(8).top() > text->characterRect(7).bottom());
    QVERIFY(text->characterRect(text->characterCount()).isEmpty());
    QCOMPARE(text->offsetAtPoint(view_->mapToGlobal(QPoint(-2, -2))), -1);
    view_->verticalScrollBar()->setValue(1);
    QVERIFY(text->characterRect(0).bottom() < view_->viewport()->mapToGlobal(QPoint(0, 0)).y());
    QCOMPARE(text->offsetAtPoint(text->characterRect(8).center()), 8);
}

// A line longer than one stretch is laid out in pieces: what is read of it
// runs on across a cut as in the plain text pane, rows there are the plain
// pane's, and the boxes on either side lead back.
void tst_PaneAccessible::answersRunOnAcrossTheCutsOfALongLine()
{
    const int most = int(LineCuts::most);
    const QByteArray line = codepage::fromUnicode(u"Zażółć gęślą jaźń. ").repeated(2 * most / 19 + 20);
    load(line + "\r\nkoniec");
    const int lineEnd = int(line.size());
    QAccessibleTextInterface *ours = QAccessible::queryAccessibleInterface(view_)->textInterface();
    QAccessibleTextInterface *plain = QAccessible::queryAccessibleInterface(plain_)->textInterface();
    int start = -1;
    int end = -1;
    // the first stretch ends where the row that holds its last byte begins
    const auto firstCut = [&] {
        ours->textAtOffset(most - 1, QAccessible::LineBoundary, &start, &end);
        return start;
    };
    int cut = firstCut();
    QVERIFY(cut > most / 2 && cut < most);
    QCOMPARE(ours->characterCount(), plain->characterCount());
    QCOMPARE(ours->text(cut - 3, cut + 3), plain->text(cut - 3, cut + 3));
    int plainStart = -1;
    int plainEnd = -1;
    for (const int offset : {cut - 2, cut - 1, cut, cut + 1, 2 * cut, lineEnd - 1, lineEnd, lineEnd + 1}) {
        for (const QAccessible::TextBoundaryType boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                                                             QAccessible::ParagraphBoundary}) {
            const QString found = ours->textAtOffset(offset, boundary, &start, &end);
            QCOMPARE(found, plain->textAtOffset(offset, boundary, &plainStart, &plainEnd));
            QCOMPARE(start, plainStart);
            QCOMPARE(end, plainEnd);
        }
    }
    // the rows on either side of the cut run on into each other
    ours->textAtOffset(cut - 1, QAccessible::LineBoundary, &start, &end);
    QCOMPARE(end, cut);
    ours->textAtOffset(cut, QAccessible::LineBoundary, &start, &end);
    QCOMPARE(start, cut);
    const QString lastRow = ours->textAtOffset(lineEnd, QAccessible::LineBoundary, &start, &end);
    QVERIFY(start > 2 * cut);
    QCOMPARE(end, lineEnd + 1);
    QCOMPARE(lastRow, ours->text(start, end));
    QCOMPARE(ours->textAtOffset(lineEnd + 1, QAccessible::LineBoundary, &start, &end), QStringLiteral("koniec"));

    // a stretch taller than the pane shows its first rows only
    QVERIFY(!view_->characterRect(0).isEmpty());
    QVERIFY(view_->characterRect(cut - 1).isEmpty());
    QVERIFY(ours->characterRect(cut - 1).top() >= view_->viewport()->mapToGlobal(QPoint(0, view_->viewport()->height())).y());
    // a pane so tall and a font so small that both stretches at the first cut fit
    QFont small = view_->font();
    small.setPixelSize(10);
    view_->setPaneFont(small);
    window_->resize(900, 1000);
    QTRY_VERIFY(!view_->characterRect(firstCut()).isEmpty());
    cut = firstCut();
    const QRect before = ours->characterRect(cut - 1);
    const QRect after = ours->characterRect(cut);
    QVERIFY(!before.isEmpty());
    QCOMPARE(ours->offsetAtPoint(before.center()), cut - 1);
    QCOMPARE(ours->offsetAtPoint(after.center()), cut);
    QVERIFY(after.top() >= before.bottom());
    QVERIFY(after.left() < before.left());

    // a lower pane, scrolled by rows until the row before the cut has gone
    window_->resize(900, 200);
    QTRY_VERIFY(view_->height() <= 200);
    ours->scrollToSubstring(cut - 1, cut);
    QVERIFY(!view_->characterRect(cut - 1).isEmpty());
    for (int row = 0; !view_->characterRect(cut - 1).isEmpty(); ++row) {
        QVERIFY(row < 100);
        view_->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    QCOMPARE(ours->offsetAtPoint(ours->characterRect(cut).center()), cut);
    ours->scrollToSubstring(cut - 1, cut);
    QVERIFY(!view_->characterRect(cut - 1).isEmpty());
    QCOMPARE(ours->offsetAtPoint(ours->characterRect(cut - 1).center()), cut - 1);
}

// While an input method composes at the caret, the characters from the caret
// on show after the composition: their boxes stand there and lead back, and a
// point on the composition leads to the caret.
void tst_PaneAccessible::characterBoxesStandAfterAComposition()
{
    load("abc def");
    view_->setFocus();
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(view_)->textInterface();
    text->setCursorPosition(3);
    const QRect before = text->characterRect(2);
    QInputMethodEvent composing(QStringLiteral("WWW"), {});
    QApplication::sendEvent(view_, &composing);

    const QRect composed = view_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QRect after = text->characterRect(3);
    QVERIFY(qAbs(after.left() - view_->mapToGlobal(composed.topLeft()).x()) <= 1);
    QCOMPARE(text->characterRect(2), before);
    for (int offset = 0; offset < 7; ++offset)
        QCOMPARE(text->offsetAtPoint(text->characterRect(offset).center()), offset);
    QCOMPARE(text->offsetAtPoint(QPoint((before.right() + after.left()) / 2, after.center().y())), 3);
}

// A composition takes room in its row and pushes the text after it on: the
// row that Home, End and a screen reader's line find for a character is the
// one its box stands in. A plain text edit is off here by the composition's
// length, so the boxes are the yardstick.
void tst_PaneAccessible::rowsAllowForAComposition()
{
    load(QByteArray("word ").repeated(60));
    view_->setFocus();
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(view_)->textInterface();
    text->setCursorPosition(7);
    QInputMethodEvent composing(QString(17, u'W'), {});
    QApplication::sendEvent(view_, &composing);
    const int count = text->characterCount();
    for (int offset = 0; offset < count; ++offset) {
        const int top = text->characterRect(offset).top();
        int start = -1;
        int end = -1;
        text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
        QCOMPARE(text->characterRect(start).top(), top);
        QCOMPARE(text->characterRect(end - 1).top(), top);
        if (start > 0)
            QVERIFY(text->characterRect(start - 1).top() < top);
        if (end < count)
            QVERIFY(text->characterRect(end + 1).top() > top);
        QCOMPARE(view_->rowEdge(offset, false), start);
        QCOMPARE(view_->nextRowStart(offset), end);
    }

    // what is selected after the composition is painted where its boxes stand
    text->setSelection(0, 45, 40);
    const QImage shown = view_->viewport()->grab().toImage();
    const QRect box = view_->characterRect(42);
    QCOMPARE(shown.pixelColor(box.topLeft() + QPoint(1, 1)), view_->palette().color(QPalette::Highlight));
}

namespace {

// A row as a screen reader is told it: its offsets, and its text.
struct ToldRow
{
    int start = -1;
    int end = -1;
    QString text;

    bool operator==(const ToldRow &) const = default;
};

char *toString(const ToldRow &row)
{
    return QTest::toString(QStringLiteral("%1-%2 \"%3\"").arg(row.start).arg(row.end).arg(row.text));
}

ToldRow rowAt(QAccessibleTextInterface *text, int offset)
{
    ToldRow row;
    row.text = text->textAtOffset(offset, QAccessible::LineBoundary, &row.start, &row.end);
    return row;
}

ToldRow rowAfter(QAccessibleTextInterface *text, int offset)
{
    ToldRow row;
    row.text = text->textAfterOffset(offset, QAccessible::LineBoundary, &row.start, &row.end);
    return row;
}

ToldRow rowBefore(QAccessibleTextInterface *text, int offset)
{
    ToldRow row;
    row.text = text->textBeforeOffset(offset, QAccessible::LineBoundary, &row.start, &row.end);
    return row;
}

} // namespace

Q_DECLARE_METATYPE(ToldRow)

void tst_PaneAccessible::rowRangesOfShortLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<ToldRow>("at");
    QTest::addColumn<ToldRow>("after");
    const QByteArray lines = "ab \r\n\r\ncd";
    const ToldRow first{0, 4, QStringLiteral("ab \n")};
    const ToldRow empty{4, 5, QStringLiteral("\n")};
    const ToldRow last{5, 7, QStringLiteral("cd")};
    const ToldRow none{7, 7, QString()};
    QTest::newRow("a line's start") << lines << 0 << first << empty;
    QTest::newRow("the space at its end") << lines << 2 << first << empty;
    QTest::newRow("its line break") << lines << 3 << first << empty;
    QTest::newRow("an empty line") << lines << 4 << empty << last;
    QTest::newRow("the last line's start") << lines << 5 << last << none;
    QTest::newRow("the text's end") << lines << 7 << last << none;
    QTest::newRow("the end after a line break") << QByteArray("ab\r\n") << 3 << ToldRow{3, 3, QString()} << ToldRow{3, 3, QString()};
    QTest::newRow("no text") << QByteArray() << 0 << ToldRow{0, 0, QString()} << ToldRow{0, 0, QString()};
}

void tst_PaneAccessible::rowRangesOfShortLines()
{
    QFETCH(QByteArray, text);
    QFETCH(int, offset);
    QFETCH(ToldRow, at);
    QFETCH(ToldRow, after);
    model_.load(text);
    QAccessibleTextInterface *told = QAccessible::queryAccessibleInterface(view_)->textInterface();
    QCOMPARE(rowAt(told, offset), at);
    QCOMPARE(rowAfter(told, offset), after);
}

void tst_PaneAccessible::rowsAreAsAGtkTextViewGivesThem_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("width");
    QTest::newRow("a paragraph wrapped at spaces, then a line") << "Zdanie " + QByteArray("s\xB3owo ").repeated(60) + "\r\nkoniec" << 900;
    QTest::newRow("two spaces where rows wrap") << QByteArray("ab  ").repeated(80) + "\r\n\r\n" << 700;
    QTest::newRow("a word wrapped inside itself") << QByteArray(300, 'X') + "\r\n" + QByteArray(300, 'Y') << 900;
}

// A row's range runs to the next row's first offset, its trailing spaces
// in it, and a line's last row takes its line break: asked at a row's start,
// where End puts the caret, on its trailing space and on its line break, a
// screen reader is told that row, the next after it and the one before.
void tst_PaneAccessible::rowsAreAsAGtkTextViewGivesThem()
{
    QFETCH(QByteArray, text);
    QFETCH(int, width);
    window_->resize(width, 300);
    model_.load(text);
    QAccessibleTextInterface *told = QAccessible::queryAccessibleInterface(view_)->textInterface();
    const int count = told->characterCount();
    // the rows' first offsets, which the rows' own tests hold against the plain text pane's
    QList<int> starts;
    for (qsizetype position = 0; position < model_.size(); position = model_.nextPosition(position)) {
        const int start = int(model_.characterOf(view_->rowEdge(position, false)));
        if (starts.isEmpty() || starts.last() != start)
            starts << start;
    }
    QVERIFY(starts.size() > 4);
    const QString whole = told->text(0, count);
    const auto row = [&](qsizetype index) {
        if (index >= starts.size())
            return ToldRow{count, count, QString()};
        const int end = index + 1 < starts.size() ? starts[index + 1] : count;
        return ToldRow{starts[index], end, whole.mid(starts[index], end - starts[index])};
    };
    for (qsizetype index = 0; index < starts.size(); ++index) {
        const ToldRow expected = row(index);
        const int rowEnd = int(model_.characterOf(view_->rowEdge(model_.positionOfCharacter(expected.start), true)));
        // End in a row broken inside a word stands where the next row begins
        QList<int> offsets{expected.start, expected.end - 1};
        if (rowEnd < expected.end)
            offsets << rowEnd;
        if (whole[expected.end - 1] == u'\n' && expected.end - 2 >= expected.start)
            offsets << expected.end - 2;
        for (const int offset : offsets) {
            const QByteArray at = QByteArray::number(offset);
            QVERIFY2(rowAt(told, offset) == expected, at);
            QVERIFY2(rowAfter(told, offset) == row(index + 1), at);
            QVERIFY2(rowBefore(told, offset) == row(std::max<qsizetype>(index - 1, 0)), at);
        }
    }
}

void tst_PaneAccessible::readRowByRowEveryCharacterComesOnce_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("paragraphs, empty lines and a last line break")
        << QByteArray("s\xB3owo  ").repeated(70) + "\r\n\r\n" + QByteArray("wyraz ").repeated(50) + "\r\n";
    QTest::newRow("a line laid out in stretches") << QByteArray("Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ").repeated(1000) + "\r\nkoniec";
}

// From offset 0, row after row, by the row at each row's end and by the
// row after each: the whole text, every character once.
void tst_PaneAccessible::readRowByRowEveryCharacterComesOnce()
{
    QFETCH(QByteArray, text);
    model_.load(text);
    QAccessibleTextInterface *told = QAccessible::queryAccessibleInterface(view_)->textInterface();
    const int count = told->characterCount();
    QString byRows;
    for (int offset = 0; offset < count;) {
        const ToldRow row = rowAt(told, offset);
        QCOMPARE(row.start, offset);
        QVERIFY(row.end > offset);
        byRows += row.text;
        offset = row.end;
    }
    QString byNext = rowAt(told, 0).text;
    for (ToldRow row = rowAfter(told, 0); row.start < count; row = rowAfter(told, row.start))
        byNext += row.text;
    const QString whole = told->text(0, count);
    QCOMPARE(byRows, whole);
    QCOMPARE(byNext, whole);
}

// In the middle of a long text, every character's box has its place: those
// before the view above it, those after below it, all in the text's order,
// so that a screen reader finds the rows in view by halving the text, as
// Orca's flat review does.
void tst_PaneAccessible::boxesOutsideTheViewStandAboveAndBelowItInOrder()
{
    QByteArray text;
    for (int line = 0; line < 400; ++line)
        text += line % 50 == 7 ? QByteArray("s\xB3owo ").repeated(200) + "\r\n" : "wiersz " + QByteArray::number(line) + "\r\n";
    load(text + QByteArray("d\xB3ugi ").repeated(3000));
    QAccessibleTextInterface *told = QAccessible::queryAccessibleInterface(view_)->textInterface();
    QScrollBar *bar = view_->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    const int count = told->characterCount();
    const QPoint viewTop = view_->viewport()->mapToGlobal(QPoint(0, 0));
    const int viewBottom = viewTop.y() + view_->viewport()->height();
    const int firstShown = int(model_.characterOf(view_->positionAt(QPointF(5, 1))));
    const int lastShown = int(model_.characterOf(view_->positionAt(QPointF(5, view_->viewport()->height() - 1))));
    QVERIFY(firstShown > 1000 && lastShown < count - 1000);
    // every box asked before anything else, as a screen reader halving the text asks them
    QList<std::pair<int, QRect>> boxes;
    for (int offset = 0; offset < count; offset += offset > firstShown - 300 && offset < lastShown + 300 ? 1 : 97)
        boxes.append({offset, told->characterRect(offset)});
    int lastTop = std::numeric_limits<int>::min();
    for (const auto &[offset, box] : boxes) {
        const QByteArray at = QByteArray::number(offset);
        QVERIFY2(!box.isEmpty(), at);
        QVERIFY2(box.top() >= lastTop, at);
        lastTop = box.top();
    }
    const int firstRow = rowAt(told, firstShown).start;
    const int lastRow = rowAt(told, lastShown).start;
    for (const auto &[offset, box] : boxes) {
        const QByteArray at = QByteArray::number(offset);
        const int row = rowAt(told, offset).start;
        const QRect shown = view_->characterRect(model_.positionOfCharacter(offset));
        if (row < firstRow)
            QVERIFY2(box.bottom() <= viewTop.y(), at);
        else if (row > lastRow)
            QVERIFY2(box.top() >= viewBottom, at);
        else
            QVERIFY2(box == QRect(view_->viewport()->mapToGlobal(shown.topLeft()), shown.size()), at);
    }
    // halving the text by the boxes' tops finds the view's first row
    int low = 0;
    int high = count;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (told->characterRect(middle).top() >= viewTop.y() ? high : low) = middle;
    }
    QCOMPARE(rowAt(told, high).start, rowAt(told, firstShown).start);
}

namespace {

constexpr int mostAnswered = 1 << 20;
// two lines, each longer than an answer may be, of 'x' and of 'y'
constexpr int longLine = 2 * mostAnswered + 3;
constexpr int longText = 2 * longLine + 1;

} // namespace

// A screen reader asking for the whole of a long text gets at most 1 Mi
// characters, from the start of what it asked for on, so that the answer is
// made at once and fits into one message of the bus.
void tst_PaneAccessible::answersOfALongTextStopAtTheBound_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("the value") << "value" << 0 << 0 << 0 << mostAnswered;
    QTest::newRow("the whole text") << "text" << 0 << longText << 0 << mostAnswered;
    QTest::newRow("the whole text, backwards") << "text" << longText << 0 << 0 << mostAnswered;
    QTest::newRow("across the line break to the end")
        << "text" << longLine - 5 << longText << longLine - 5 << longLine - 5 + mostAnswered;
    QTest::newRow("a short stretch, whole") << "text" << longText - 5 << longText << longText - 5 << longText;
    QTest::newRow("no boundary") << "at no boundary" << 7 << 0 << 0 << mostAnswered;
    QTest::newRow("a long line's paragraph") << "at paragraph" << longLine / 2 << 0 << 0 << mostAnswered;
    QTest::newRow("the second long line's paragraph")
        << "at paragraph" << longLine + 9 << 0 << longLine + 1 << longLine + 1 + mostAnswered;
    QTest::newRow("the paragraph before a long one") << "before paragraph" << longLine + 9 << 0 << 0 << mostAnswered;
}

void tst_PaneAccessible::answersOfALongTextStopAtTheBound()
{
    QFETCH(QString, question);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, start);
    QFETCH(int, end);
    const QByteArray bytes = QByteArray(longLine, 'x') + "\r\n" + QByteArray(longLine, 'y');
    model_.load(bytes);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(view_);
    QAccessibleTextInterface *text = accessible->textInterface();
    QCOMPARE(text->characterCount(), longText);
    int answeredStart = start;
    int answeredEnd = end;
    QString answer;
    if (question == QLatin1String("value"))
        answer = accessible->text(QAccessible::Value);
    else if (question == QLatin1String("text"))
        answer = text->text(from, to);
    else if (question == QLatin1String("at no boundary"))
        answer = text->textAtOffset(from, QAccessible::NoBoundary, &answeredStart, &answeredEnd);
    else if (question == QLatin1String("at paragraph"))
        answer = text->textAtOffset(from, QAccessible::ParagraphBoundary, &answeredStart, &answeredEnd);
    else if (question == QLatin1String("before paragraph"))
        answer = text->textBeforeOffset(from, QAccessible::ParagraphBoundary, &answeredStart, &answeredEnd);
    QCOMPARE(answeredStart, start);
    QCOMPARE(answeredEnd, end);
    QCOMPARE(answer.size(), end - start);
    QVERIFY(answer == QString::fromLatin1(bytes).remove(u'\r').mid(start, end - start));
}
QTEST_MAIN(tst_PaneAccessible)
#include "tst_PaneAccessible.moc"

