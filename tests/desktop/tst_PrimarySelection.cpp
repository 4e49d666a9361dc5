// X11's primary selection, which the offscreen platform lacks: this runs on
// an X desktop of its own (e2e.primary_selection).
#include "support/NotRunHere.h"
#include "support/WidgetDriving.h"
#include "text/model/TextModel.h"
#include "text/view/TextView.h"

#include <QApplication>
#include <QClipboard>
#include <QVBoxLayout>
#include <QtTest/QtTest>

#include <memory>

class tst_PrimarySelection : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void selectingOffersThePrimarySelectionAndMiddleClickPastesIt();

private:
    void press(const QList<QKeyCombination> &keys);

    std::unique_ptr<QWidget> window_;
    std::unique_ptr<TextModel> model_;
    TextView *view_ = nullptr;
};

void tst_PrimarySelection::init()
{
    if (!QGuiApplication::clipboard()->supportsSelection())
        QT_NOT_RUN_HERE("the platform has no primary selection");
    window_ = std::make_unique<QWidget>();
    model_ = std::make_unique<TextModel>();
    view_ = new TextView(*model_, window_.get());
    (new QVBoxLayout(window_.get()))->addWidget(view_);
    window_->resize(400, 300);
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    view_->setFocus();
}

void tst_PrimarySelection::cleanup()
{
    window_.reset();
    model_.reset();
}

void tst_PrimarySelection::press(const QList<QKeyCombination> &keys)
{
    for (const QKeyCombination key : keys)
        QTest::keyClick(view_, key.key(), key.keyboardModifiers());
}

void tst_PrimarySelection::selectingOffersThePrimarySelectionAndMiddleClickPastesIt()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    model_->load("\xBF\xF3\xB3w\r\none");
    model_->select({0, 0});
    press({Qt::ShiftModifier | Qt::Key_Right, Qt::ShiftModifier | Qt::Key_Down, Qt::ShiftModifier | Qt::Key_End});
    // offered where the keys pause, with the desktop's line break
    QTRY_COMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("żółw\none"));
    // a key that edits comes after the selection is offered (keys reach the
    // pane through the desktop's input method, so the test waits for each)
    press({Qt::ShiftModifier | Qt::Key_Left});
    QTRY_COMPARE(model_->selection(), (TextSelection{0, 8}));
    typeWidgetText(view_, QStringLiteral("x"));
    QTRY_COMPARE(model_->wholeText(), QByteArray("xe"));
    QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("żółw\non"));
    model_->load("\xBF\xF3\xB3w one");
    clipboard->setText(QStringLiteral("ą\u2029ж"), QClipboard::Selection);
    QTest::mouseClick(view_->viewport(), Qt::MiddleButton, {}, QPoint(2, 8));
    QCOMPARE(model_->wholeText(), QByteArray("\xB9\r\n?\xBF\xF3\xB3w one"));
}

QTEST_MAIN(tst_PrimarySelection)
#include "tst_PrimarySelection.moc"
