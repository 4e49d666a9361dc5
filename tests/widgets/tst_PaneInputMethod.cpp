#include "text/model/TextModel.h"
#include "text/view/LineCuts.h"
#include "text/view/TextView.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTextCharFormat>
#include <QtTest/QtTest>

#include <memory>

using Attributes = QList<QInputMethodEvent::Attribute>;

// What an input method composes enters the pane as typing does: shown
// in place while composed, then through the code page.
class tst_PaneInputMethod : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void preeditShowsInPlaceUntilCommitted();
    void composedTextEntersThroughTheCodePage_data();
    void composedTextEntersThroughTheCodePage();
    void queriesAnswerFromTheCaretsLine();
    void preeditShowsInTheCaretsStretch_data();
    void preeditShowsInTheCaretsStretch();
    void preeditFollowsTheCaretThatAnEditMoved();

private:
    void send(const QString &preedit, const Attributes &attributes, const QString &commit = {}, int from = 0, int length = 0);
    QImage shown() const;
    // where the input method places its caret, in the viewport
    qreal inputMethodCaretX() const;

    TextModel model_;
    std::unique_ptr<TextView> view_;
};

void tst_PaneInputMethod::initTestCase()
{
    // a caret that never blinks, so two looks at the pane differ only by the text
    QApplication::setCursorFlashTime(0);
}

void tst_PaneInputMethod::init()
{
    view_ = std::make_unique<TextView>(model_);
    view_->resize(300, 120);
    view_->show();
    QVERIFY(QTest::qWaitForWindowActive(view_.get()));
    view_->setFocus();
}

void tst_PaneInputMethod::cleanup()
{
    view_.reset();
}

void tst_PaneInputMethod::send(const QString &preedit, const Attributes &attributes, const QString &commit, int from, int length)
{
    QInputMethodEvent event(preedit, attributes);
    event.setCommitString(commit, from, length);
    QApplication::sendEvent(view_.get(), &event);
}

QImage tst_PaneInputMethod::shown() const
{
    return view_->viewport()->grab().toImage();
}

// How far the input method's caret stands right of the character at caret,
// where the preedit starts.
qreal tst_PaneInputMethod::inputMethodCaretX() const
{
    return view_->inputMethodQuery(Qt::ImCursorRectangle).toRectF().x() - view_->viewport()->x();
}

void tst_PaneInputMethod::preeditShowsInPlaceUntilCommitted()
{
    model_.load("ab");
    model_.select({1, 1});
    const QImage before = shown();
    const qreal caretBefore = view_->inputMethodQuery(Qt::ImCursorRectangle).toRectF().x();

    send(QStringLiteral("ż"), {{QInputMethodEvent::Cursor, 1, 1}});
    QCOMPARE(model_.wholeText(), QByteArray("ab"));
    QVERIFY(!model_.modified());
    const QImage composing = shown();
    QVERIFY(composing != before);
    QVERIFY(view_->inputMethodQuery(Qt::ImCursorRectangle).toRectF().x() > caretBefore);

    send({}, {}, QStringLiteral("ż"));
    QCOMPARE(model_.wholeText(), QByteArray("a\xBF" "b"));
    QCOMPARE(model_.selection(), (TextSelection{2, 2}));
    QVERIFY(model_.modified());
    // the same letter at the same place, now without the preedit's underline
    const QImage committed = shown();
    QVERIFY(committed != composing);
    QVERIFY(committed != before);
}

void tst_PaneInputMethod::composedTextEntersThroughTheCodePage_data()
{
    QTest::addColumn<TextSelection>("selection");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<TextSelection>("after");
    // the pane holds "ab" CR LF "cd"
    QTest::newRow("Polish letters") << TextSelection{2, 2} << QStringLiteral("ąŁ") << 0 << 0
                                    << QByteArray("ab\xB9\xA3\r\ncd") << TextSelection{4, 4};
    QTest::newRow("a letter the code page lacks") << TextSelection{0, 0} << QStringLiteral("ж") << 0 << 0
                                                  << QByteArray("?ab\r\ncd") << TextSelection{1, 1};
    QTest::newRow("beyond U+FFFF, one '?'") << TextSelection{0, 0} << QStringLiteral("\U0001F600") << 0 << 0
                                           << QByteArray("?ab\r\ncd") << TextSelection{1, 1};
    QTest::newRow("in place of the selection") << TextSelection{0, 2} << QStringLiteral("ś") << 0 << 0
                                               << QByteArray("\x9C\r\ncd") << TextSelection{1, 1};
    QTest::newRow("in place of the letter before the caret") << TextSelection{2, 2} << QStringLiteral("ć") << -1 << 1
                                                             << QByteArray("a\xE6\r\ncd") << TextSelection{2, 2};
    QTest::newRow("in place of a line break, one character") << TextSelection{4, 4} << QStringLiteral("-") << -1 << 1
                                                             << QByteArray("ab-cd") << TextSelection{3, 3};
}

void tst_PaneInputMethod::composedTextEntersThroughTheCodePage()
{
    QFETCH(TextSelection, selection);
    QFETCH(QString, commit);
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(QByteArray, text);
    QFETCH(TextSelection, after);
    model_.load("ab\r\ncd");
    model_.select(selection);
    send({}, {}, commit, from, length);
    QCOMPARE(model_.wholeText(), text);
    QCOMPARE(model_.selection(), after);
}

void tst_PaneInputMethod::queriesAnswerFromTheCaretsLine()
{
    model_.load("first\r\n\xBF\xF3\xB3w\r\nlast");
    model_.select({8, 10});
    const auto query = [this](Qt::InputMethodQuery query) { return view_->inputMethodQuery(query); };
    QVERIFY(view_->testAttribute(Qt::WA_InputMethodEnabled));
    QCOMPARE(query(Qt::ImEnabled).toBool(), true);
    QCOMPARE(query(Qt::ImSurroundingText).toString(), QStringLiteral("żółw"));
    QCOMPARE(query(Qt::ImAnchorPosition).toInt(), 1);
    QCOMPARE(query(Qt::ImCursorPosition).toInt(), 3);
    QCOMPARE(query(Qt::ImCurrentSelection).toString(), QStringLiteral("ół"));
    QCOMPARE(query(Qt::ImFont).value<QFont>(), view_->font());
    QVERIFY(!query(Qt::ImMaximumTextLength).isValid());
    view_->setInputMethodHints(Qt::ImhNoPredictiveText);
    QCOMPARE(query(Qt::ImHints).toInt(), int(Qt::ImhNoPredictiveText));
    const QRectF caret = query(Qt::ImCursorRectangle).toRectF();
    const QRectF anchor = query(Qt::ImAnchorRectangle).toRectF();
    QVERIFY(view_->rect().contains(caret.toRect()));
    QCOMPARE(anchor.y(), caret.y());
    QVERIFY(anchor.x() < caret.x());

    // an input method moves the selection within the same line
    send({}, {{QInputMethodEvent::Selection, 0, 4}});
    QCOMPARE(model_.selection(), (TextSelection{7, 11}));
}

void tst_PaneInputMethod::preeditShowsInTheCaretsStretch_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qsizetype>("caret");
    const qsizetype cut = LineCuts::most;
    const QByteArray stretchAndMore(cut + 100, 'i');
    QTest::newRow("in a long line's second stretch") << stretchAndMore << cut + 10;
    QTest::newRow("4 KiB into a long line") << stretchAndMore << cut;
    QTest::newRow("at the end of a line one stretch long") << QByteArray(cut, 'i') + "\r\nx" << cut;
    QTest::newRow("in the line after a long one") << QByteArray(2 * cut + 5, 'i') + "\r\niiii" << 2 * cut + 9;
}

// Narrow letters after the caret and wide ones composed: the input method's
// caret moves by the preedit only where the preedit is laid out at the caret.
void tst_PaneInputMethod::preeditShowsInTheCaretsStretch()
{
    QFETCH(QByteArray, text);
    QFETCH(qsizetype, caret);
    // wide and small enough that a stretch of narrow letters fits
    QFont small = view_->font();
    small.setPixelSize(10);
    view_->setPaneFont(small);
    view_->resize(800, 600);
    model_.load(text);
    model_.select({caret, caret});
    const qreal place = view_->characterRect(caret).x();

    send(QStringLiteral("WW"), {{QInputMethodEvent::Cursor, 2, 1}});
    QVERIFY(!view_->characterRect(caret).isEmpty());
    QVERIFY(qAbs(inputMethodCaretX() - place - QFontMetricsF(small).horizontalAdvance(QStringLiteral("WW"))) <= 1.5);

    send({}, {}, QStringLiteral("ż"));
    QCOMPARE(model_.size(), text.size() + 1);
    QCOMPARE(model_.bytes(caret, caret + 1), QByteArray("\xBF"));
    QCOMPARE(model_.selection(), (TextSelection{caret + 1, caret + 1}));
}

// An edit from elsewhere, as a screen reader's, moves the caret: the preedit
// goes with it and leaves the text it stood in as it was.
void tst_PaneInputMethod::preeditFollowsTheCaretThatAnEditMoved()
{
    model_.load("iiii\r\niiii\r\niiii");
    model_.select({14, 14});
    send(QStringLiteral("WW"), {{QInputMethodEvent::Cursor, 2, 1}});
    model_.replace(0, 0, "i");
    QCOMPARE(model_.selection(), (TextSelection{1, 1}));
    const QFontMetricsF metrics(view_->font());
    // the letter after the caret stands after the composition, and so does the input method's caret
    const qreal after = view_->characterRect(1).x();
    QVERIFY(qAbs(after - view_->characterRect(0).x() - metrics.horizontalAdvance(QStringLiteral("iWW"))) <= 1.5);
    QVERIFY(qAbs(inputMethodCaretX() - after) <= 1);
    const qreal formerPlace = view_->characterRect(16).x() - view_->characterRect(15).x();
    QVERIFY(qAbs(formerPlace - metrics.horizontalAdvance(QLatin1Char('i'))) <= 1.5);
}

QTEST_MAIN(tst_PaneInputMethod)
#include "tst_PaneInputMethod.moc"
