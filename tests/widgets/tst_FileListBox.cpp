/*
 * Drives a list widget bound to a folder catalogue and checks which notifications the catalogue
 * sends, in what order, and that the row shown as selected agrees with the catalogue's index.
 * Before each test init() fills a temporary folder with three files and connects both signals to
 * handlers that append a string to notifications_. A test then sends clicks or keys, takes the
 * collected strings and compares them with what it expects. The last test instead counts paint
 * calls and compares the screen with a fresh rendering.
 */
#include "folder/FolderCatalogue.h"
#include "forms/FileListBox.h"
#include "support/TempFolder.h"

#include <QScreen>
#include <QStyledItemDelegate>
#include <QtTest/QtTest>

#include <memory>

using Keys = QList<QKeyCombination>;

namespace {

// Counts the entries it paints, each in rows of one height.
class CountingDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The fixed height lets the repaint test work out how many rows fit by dividing the viewport
    // height by the same 16. The width still follows the text.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 16};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        ++painted;
        QStyledItemDelegate::paint(painter, option, index);
    }

    // Mutable because paint() is const. The repaint test sets it back to 0 before each counted
    // step.
    mutable int painted = 0;
};

} // namespace

class tst_FileListBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clickOnAnEntryGivesClickThenChange();
    void clickOnTheSelectedEntryGivesClickAlone();
    void keysThatMoveGiveBoth_data();
    void keysThatMoveGiveBoth();
    void keysThatDoNotMoveGiveNothing_data();
    void keysThatDoNotMoveGiveNothing();
    void rereadLeavesNothingSelected();
    void otherMouseActionsKeepTheShownSelection_data();
    void otherMouseActionsKeepTheShownSelection();
    void stepsPastTheShownEntriesRepaintOnlyWhatChanged_data();
    void stepsPastTheShownEntriesRepaintOnlyWhatChanged();

private:
    void clickEntry(int row);
    void press(const Keys &keys);
    QStringList takeNotifications();
    // Reads the widget's own selection model, so a test can hold it against the catalogue's
    // selectedIndex(), which is kept separately.
    QModelIndexList shownSelection() const { return list_->selectionModel()->selectedIndexes(); }

    // Members are destroyed in reverse order, so the list goes before the catalogue it was built
    // on. cleanup() follows the same order.
    std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<FolderCatalogue> catalogue_;
    std::unique_ptr<FileListBox> list_;
    // each notification with the selected path its handler found
    QStringList notifications_;
};

void tst_FileListBox::init()
{
    folder_ = std::make_unique<TempFolder>();
    // The rows come out in name order: a.txt is row 0, b.txt row 1 and c.txt row 2. The tests rely
    // on these numbers.
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        folder_->write(QString::fromLatin1(name), "x");
    catalogue_ = std::make_unique<FolderCatalogue>();
    list_ = std::make_unique<FileListBox>(*catalogue_);
    // The path is applied before the handlers below are connected, so whatever the first filling
    // signals is not recorded.
    catalogue_->applyFolderPath(folder_->path() + QLatin1Char('/'));
    // The path is read while the signal is being delivered. A recorded "click b.txt" therefore
    // proves that the new selection was already in place when click went out.
    connect(catalogue_.get(), &FolderCatalogue::click, this,
            [this] { notifications_.append(QStringLiteral("click ") + QFileInfo(catalogue_->selectedPath()).fileName()); });
    connect(catalogue_.get(), &FolderCatalogue::change, this,
            [this] { notifications_.append(QStringLiteral("change ") + QFileInfo(catalogue_->selectedPath()).fileName()); });
    list_->resize(200, 300);
    list_->show();
    // A failed check here makes Qt Test skip the test function, so no test runs on a window that
    // never became active.
    QVERIFY(QTest::qWaitForWindowActive(list_.get()));
    list_->setFocus();
}

void tst_FileListBox::cleanup()
{
    list_.reset();
    catalogue_.reset();
    folder_.reset();
    // One fixture object serves all the test functions, so strings left by one test would show up
    // in the next.
    notifications_.clear();
}

void tst_FileListBox::clickEntry(int row)
{
    // visualRect() answers in viewport coordinates, which is why the click goes to the viewport
    // and not to the list itself. The row has to be in sight for the click to reach it.
    const QRect entry = list_->visualRect(list_->model()->index(row, 0));
    QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, entry.center());
}

void tst_FileListBox::press(const Keys &keys)
{
    for (const QKeyCombination key : keys)
        QTest::keyClick(list_.get(), key.key(), key.keyboardModifiers());
}

QStringList tst_FileListBox::takeNotifications()
{
    // Leaves the member empty, so the next call returns only what came in since this one. Tests
    // also call it and drop the result, to discard what their own preparation caused.
    return std::exchange(notifications_, {});
}

void tst_FileListBox::clickOnAnEntryGivesClickThenChange()
{
    clickEntry(1);
    QCOMPARE(takeNotifications(), (QStringList{"click b.txt", "change b.txt"}));
    QCOMPARE(catalogue_->selectedIndex(), 1);
    // Comparing with a one-element list also proves that no second row stayed selected.
    QCOMPARE(shownSelection(), QModelIndexList{list_->model()->index(1, 0)});

    clickEntry(2);
    QCOMPARE(takeNotifications(), (QStringList{"click c.txt", "change c.txt"}));
    QCOMPARE(shownSelection(), QModelIndexList{list_->model()->index(2, 0)});
}

void tst_FileListBox::clickOnTheSelectedEntryGivesClickAlone()
{
    clickEntry(1);
    takeNotifications();
    clickEntry(1);
    // The index stays at 1, so the second click brings no change notification.
    QCOMPARE(takeNotifications(), QStringList{"click b.txt"});
    QCOMPARE(catalogue_->selectedIndex(), 1);
}

void tst_FileListBox::keysThatMoveGiveBoth_data()
{
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QStringList>("notifications");
    // b.txt is selected
    QTest::newRow("Down") << Keys{Qt::Key_Down} << QStringList{"click c.txt", "change c.txt"};
    QTest::newRow("Up") << Keys{Qt::Key_Up} << QStringList{"click a.txt", "change a.txt"};
    // Goes from row 1 to row 2 and back. Returning to an entry that was selected before is still a
    // change, hence four notifications for two keys.
    QTest::newRow("Down then Up")
        << Keys{Qt::Key_Down, Qt::Key_Up} << QStringList{"click c.txt", "change c.txt", "click b.txt", "change b.txt"};
    QTest::newRow("Home") << Keys{Qt::Key_Home} << QStringList{"click a.txt", "change a.txt"};
    // Typing a letter makes the item view search for a name that begins with it, here c.txt.
    QTest::newRow("first letter of a name") << Keys{Qt::Key_C} << QStringList{"click c.txt", "change c.txt"};
}

void tst_FileListBox::keysThatMoveGiveBoth()
{
    QFETCH(Keys, keys);
    QFETCH(QStringList, notifications);
    clickEntry(1);
    takeNotifications();
    press(keys);
    QCOMPARE(takeNotifications(), notifications);
    // The expected row is taken from the catalogue, so this checks that the two agree after the
    // last key, wherever it led.
    QCOMPARE(shownSelection(), QModelIndexList{list_->model()->index(catalogue_->selectedIndex(), 0)});
}

void tst_FileListBox::keysThatDoNotMoveGiveNothing_data()
{
    // This column is both the row to start from and the index expected at the end, since none of
    // the keys may move the selection.
    QTest::addColumn<int>("selected");
    QTest::addColumn<Keys>("keys");
    QTest::newRow("Up on the first") << 0 << Keys{Qt::Key_Up};
    QTest::newRow("End on the last") << 2 << Keys{Qt::Key_End};
    QTest::newRow("a letter no name starts with") << 1 << Keys{Qt::Key_Z};
    QTest::newRow("Shift alone") << 1 << Keys{Qt::Key_Shift};
    // the focus alone marks the first entry as current, which chooses nothing
    QTest::newRow("Shift alone with nothing chosen") << int(FolderCatalogue::noEntry) << Keys{Qt::Key_Shift};
}

void tst_FileListBox::keysThatDoNotMoveGiveNothing()
{
    QFETCH(int, selected);
    QFETCH(Keys, keys);
    // With noEntry there is no row to click, so the list only gets the focus.
    if (selected == FolderCatalogue::noEntry)
        list_->setFocus();
    else
        clickEntry(selected);
    takeNotifications();
    press(keys);
    QCOMPARE(takeNotifications(), QStringList());
    QCOMPARE(catalogue_->selectedIndex(), selected);
}

void tst_FileListBox::rereadLeavesNothingSelected()
{
    clickEntry(1);
    // The name sorts after a.txt and before b.txt, so the next reading moves b.txt from row 1 to
    // row 2.
    folder_->write(QStringLiteral("a0.txt"), "new");
    takeNotifications();

    catalogue_->reread();
    // The name after "change " is empty because the selection is already gone when the handler
    // asks for it. No click comes with it.
    QCOMPARE(takeNotifications(), QStringList{"change "});
    QCOMPARE(catalogue_->selectedIndex(), FolderCatalogue::noEntry);
    QVERIFY(shownSelection().isEmpty());
    QCOMPARE(list_->model()->rowCount(), 4);

    // the first choice after a filling gives both, also on the entry chosen before
    clickEntry(2);
    QCOMPARE(takeNotifications(), (QStringList{"click b.txt", "change b.txt"}));

    catalogue_->reread();
    takeNotifications();
    // With nothing selected, Down chooses row 0, a.txt, and does not step past it to the second
    // row.
    press({Qt::Key_Down});
    QCOMPARE(takeNotifications(), (QStringList{"click a.txt", "change a.txt"}));
}

void tst_FileListBox::otherMouseActionsKeepTheShownSelection_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("notifications");
    QTest::addColumn<int>("selected");
    // b.txt is selected
    QTest::newRow("right click on another entry") << QStringLiteral("right") << QStringList() << 1;
    QTest::newRow("click below the entries") << QStringLiteral("below") << QStringList() << 1;
    // The press alone chooses a.txt. Moving to c.txt with the button held and releasing there adds
    // no notification, so the index stays 0.
    QTest::newRow("drag from a.txt to c.txt")
        << QStringLiteral("drag") << QStringList{"click a.txt", "change a.txt"} << 0;
}

// The list must never show an entry as selected that the viewer does not show.
void tst_FileListBox::otherMouseActionsKeepTheShownSelection()
{
    QFETCH(QString, action);
    QFETCH(QStringList, notifications);
    QFETCH(int, selected);
    clickEntry(1);
    takeNotifications();
    const QPoint first = list_->visualRect(list_->model()->index(0, 0)).center();
    const QPoint last = list_->visualRect(list_->model()->index(2, 0)).center();
    if (action == QLatin1String("right")) {
        QTest::mouseClick(list_->viewport(), Qt::RightButton, {}, first);
    } else if (action == QLatin1String("below")) {
        // Five pixels above the bottom edge lies below the three rows, as the window is 300 pixels
        // high.
        QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, QPoint(first.x(), list_->viewport()->height() - 5));
    } else {
        QTest::mousePress(list_->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseMove(list_->viewport(), last);
        QTest::mouseRelease(list_->viewport(), Qt::LeftButton, {}, last);
    }
    QCOMPARE(takeNotifications(), notifications);
    QCOMPARE(catalogue_->selectedIndex(), selected);
    QCOMPARE(shownSelection(), QModelIndexList{list_->model()->index(selected, 0)});
}

void tst_FileListBox::stepsPastTheShownEntriesRepaintOnlyWhatChanged_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Down past the last shown entry") << Qt::Key_Down;
    QTest::newRow("Up past the first shown entry") << Qt::Key_Up;
}

// The window shows what a fresh paint of the list would, though a step paints
// only the entries it changed: the one left, the one chosen and the one
// scrolled into sight.
void tst_FileListBox::stepsPastTheShownEntriesRepaintOnlyWhatChanged()
{
    QFETCH(Qt::Key, key);
    // Makes n00.txt to n59.txt, which with the first three files gives 63 rows of 16 pixels, far
    // more than fit. The padding to two digits keeps name order equal to number order.
    for (int i = 0; i < 60; ++i)
        folder_->write(QStringLiteral("n%1.txt").arg(i, 2, 10, QLatin1Char('0')), "x");
    catalogue_->reread();
    // setItemDelegate() does not take ownership, so the list is also made the delegate's parent.
    auto *delegate = new CountingDelegate(list_.get());
    list_->setItemDelegate(delegate);
    clickEntry(0);
    if (key == Qt::Key_Up)
        press({Qt::Key_End});
    // Counts the rows that fit whole. A viewport of 296 pixels, for example, gives 18, and 18
    // steps from row 0 reach row 18, the first that needs scrolling. Each later step then scrolls
    // by one entry.
    const int shown = list_->viewport()->height() / 16;
    for (int step = 0; step < shown; ++step)
        press({key});
    // Lets the paints still pending from these steps finish, so they don't count towards the first
    // measured one.
    QTest::qWait(20);

    for (int step = 0; step < 3; ++step) {
        delegate->painted = 0;
        press({key});
        QTRY_VERIFY(delegate->painted > 0);
        // The check above passes at the first paint, so this wait gives any further paints of the
        // same step time to be counted.
        QTest::qWait(20);
        // The limit allows one paint more than the three entries a step changes. On failure the
        // message gives the actual count.
        QVERIFY2(delegate->painted <= 4, qPrintable(QString::number(delegate->painted)));
        const QImage onScreen = list_->screen()->grabWindow(list_->winId()).toImage();
        // grab() paints the whole list through the delegate and raises the counter, so it has to
        // come after the check of the count.
        const QImage fresh = list_->grab().toImage();
        // Both pictures are brought to one pixel format first, since the two ways of grabbing may
        // deliver different ones.
        QCOMPARE(onScreen.convertToFormat(QImage::Format_RGB32), fresh.convertToFormat(QImage::Format_RGB32));
    }
}

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// .moc file has to be included after it.
QTEST_MAIN(tst_FileListBox)
#include "tst_FileListBox.moc"
