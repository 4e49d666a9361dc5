/*
 * Checks where the help window appears when it is shown again after the active window has moved to
 * another monitor. main() describes two screens to the offscreen platform before the application
 * object exists. The test opens the help on the left monitor, moves the main window to the right
 * one and shows the help again, then compares its place with the one expected there.
 */
#include "forms/Unit2.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryFile>
#include <QtTest/QtTest>

#include <memory>

// The help command with the offscreen platform showing two monitors side by
// side: the left one 1280 by 800, the right one 1024 by 768.
class tst_HelpOnTwoMonitors : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void helpMovesOntoTheActiveWindowsMonitor_data();
    void helpMovesOntoTheActiveWindowsMonitor();

private:
    void activate(QWidget *window);

    std::unique_ptr<QWidget> mainWindow_;
    std::unique_ptr<TForm2> help_;
};

void tst_HelpOnTwoMonitors::init()
{
    mainWindow_ = std::make_unique<QWidget>();
    mainWindow_->setGeometry(100, 100, 688, 453);
    help_ = std::make_unique<TForm2>();
    // Only points at the window; help_ keeps the ownership.
    Form2 = help_.get();
    activate(mainWindow_.get());
}

void tst_HelpOnTwoMonitors::cleanup()
{
    help_.reset();
    mainWindow_.reset();
}

void tst_HelpOnTwoMonitors::activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void tst_HelpOnTwoMonitors::helpMovesOntoTheActiveWindowsMonitor_data()
{
    QTest::addColumn<bool>("hiddenMeanwhile");
    QTest::addColumn<QPoint>("onTheLeft");
    QTest::addColumn<bool>("keptInside");
    QTest::newRow("hidden, at the same offset") << true << QPoint(140, 160) << false;
    QTest::newRow("open, at the same offset") << false << QPoint(140, 160) << false;
    // the right monitor is smaller than the left one
    QTest::newRow("hidden, kept inside") << true << QPoint(700, 500) << true;
    QTest::newRow("open, kept inside") << false << QPoint(700, 500) << true;
}

void tst_HelpOnTwoMonitors::helpMovesOntoTheActiveWindowsMonitor()
{
    QFETCH(bool, hiddenMeanwhile);
    QFETCH(QPoint, onTheLeft);
    QFETCH(bool, keptInside);
    help_->Show();
    QVERIFY(QTest::qWaitForWindowActive(help_.get()));
    help_->move(onTheLeft);
    // The frame's size depends on the window's border, so it is measured here and used for the
    // expected place below.
    const QSize frame = help_->frameGeometry().size();
    // Escape hides the help. In the other rows it stays open while the main window becomes active.
    if (hiddenMeanwhile)
        QTest::keyClick(help_->windowHandle(), Qt::Key_Escape);
    // The right monitor begins at x = 1280, so 1400 puts the main window on it.
    mainWindow_->move(1400, 100);
    activate(mainWindow_.get());

    help_->Show();

    QVERIFY(QTest::qWaitForWindowActive(help_.get()));
    // At the same offset (140, 160) becomes (1420, 160). For (700, 500) the frame would reach past
    // the smaller monitor, so it is expected flush with the lower right corner at (2304, 768).
    const QPoint onTheRight = keptInside ? QPoint(1280 + 1024, 768) - QPoint(frame.width(), frame.height())
                                         : QPoint(1280, 0) + onTheLeft;
    QCOMPARE(help_->frameGeometry().topLeft(), onTheRight);
    QCOMPARE(help_->screen()->name(), QStringLiteral("right"));
}

// QTEST_MAIN would build the application at once, but the platform has to be set up first.
int main(int argc, char **argv)
{
    QTemporaryFile screens;
    if (!screens.open())
        return 1;
    screens.write(R"({"screens": [
        {"name": "left", "x": 0, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96},
        {"name": "right", "x": 1280, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    // Without this the text could still be in the buffer when the platform opens the file by its
    // name.
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    QApplication application(argc, argv);
    tst_HelpOnTwoMonitors test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_HelpOnTwoMonitors.moc"
