// The key that deletes to a line's end (Ctrl+K), which X11's desktops bind
// and the offscreen platform does not: this runs on an X desktop of its own
// (e2e.delete_to_line_end), beside a plain text pane as the yardstick.
#include "support/PlainTextPane.h"
#include "text/model/TextModel.h"
#include "text/view/TextView.h"

#include <QHBoxLayout>
#include <QtTest/QtTest>

class tst_DeleteToLineEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void deletesAsThePlainTextPane_data();
    void deletesAsThePlainTextPane();
};

void tst_DeleteToLineEnd::initTestCase()
{
    // unbound, the rows below would test nothing
    QVERIFY2(!QKeySequence::keyBindings(QKeySequence::DeleteEndOfLine).isEmpty(),
             "the desktop binds no key to delete to the line's end");
}

void tst_DeleteToLineEnd::deletesAsThePlainTextPane_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qsizetype>("caret");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<bool>("asThePlainPane");
    const QByteArray lines("abcd\r\nef\r\nabcd");
    QTest::newRow("in a line") << lines << qsizetype(1) << QByteArray("a\r\nef\r\nabcd") << true;
    // the pane joins the next line, as the key does in Emacs; Qt 6.4's plain
    // text edit does nothing there
    QTest::newRow("at a line's end it takes the break") << lines << qsizetype(4) << QByteArray("abcdef\r\nabcd") << false;
    QTest::newRow("at the text's end nothing") << lines << qsizetype(14) << lines << true;
    QTest::newRow("Polish letters") << QByteArray("\xBF\xF3\xB3w\r\nx") << qsizetype(1) << QByteArray("\xBF\r\nx") << true;
}

void tst_DeleteToLineEnd::deletesAsThePlainTextPane()
{
    QFETCH(QByteArray, text);
    QFETCH(qsizetype, caret);
    QFETCH(QByteArray, result);
    QFETCH(bool, asThePlainPane);
    TextModel model;
    QWidget window;
    auto *view = new TextView(model, &window);
    auto *plain = new PlainTextPane(&window);
    auto *layout = new QHBoxLayout(&window);
    layout->addWidget(view);
    layout->addWidget(plain);
    window.resize(600, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    model.load(text);
    model.select({caret, caret});
    plain->loadText(text);
    QTextCursor cursor = plain->textCursor();
    cursor.setPosition(int(caret) - int(text.left(caret).count("\r\n")));
    plain->setTextCursor(cursor);

    const QKeyCombination key = QKeySequence::keyBindings(QKeySequence::DeleteEndOfLine).first()[0];
    view->setFocus();
    // keys reach a pane through the desktop's input method, so each is awaited
    QTest::keyClick(view, key.key(), key.keyboardModifiers());
    QTRY_COMPARE(model.wholeText(), result);
    QCOMPARE(model.selection(), (TextSelection{caret, caret}));
    if (!asThePlainPane)
        return;
    plain->setFocus();
    QTest::keyClick(plain, key.key(), key.keyboardModifiers());
    QTRY_COMPARE(plain->wholeText(), result);
}

QTEST_MAIN(tst_DeleteToLineEnd)
#include "tst_DeleteToLineEnd.moc"
