/*
 * Drives real widgets with the key presses, mouse clicks and dialogs a user would cause, and owns
 * the windows under test. The modal helper must be called before the action that opens the dialog,
 * as that action blocks until the dialog closes. The window struct builds the main window over its
 * fakes and takes both windows down in a fixed order.
 */
#include "support/WidgetDriving.h"

#include "forms/FileListBox.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "support/WidgetFakes.h"

#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>

#include <memory>

void typeWidgetText(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // a character beyond U+FFFF comes as one key press carrying both halves
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length - 1;
        const auto key = length == 1 ? Qt::Key(character.front().toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, character, Qt::NoModifier);
    }
}

void whenModalWidgetOpens(std::function<void(QWidget *)> act)
{
    constexpr int pollMs = 10;
    constexpr int maxPolls = 500;
    auto *timer = new QTimer(qApp);
    auto polls = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, polls, act = std::move(act)] {
        QWidget *modal = QApplication::activeModalWidget();
        // At 10 ms a poll, 500 polls give up after about five seconds.
        if (!modal && ++*polls < maxPolls)
            return;
        // Stopped before act runs, so an event loop inside act cannot fire it again.
        timer->stop();
        timer->deleteLater();
        if (modal)
            act(modal);
    });
    timer->start(pollMs);
}

void clickListEntry(TForm1 &form, const QString &name)
{
    const int row = int(form.catalogue().entries().indexOf(name));
    QVERIFY(row >= 0);
    FileListBox *list = form.FileListBox1;
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

MainWindowUnderTest::MainWindowUnderTest() = default;

MainWindowUnderTest::~MainWindowUnderTest()
{
    // Members alone would be destroyed in reverse order, the help window before the main one.
    close();
}

void MainWindowUnderTest::open(const QString &program)
{
    fakes = std::make_unique<FakeForm1Services>();
    form = std::make_unique<TForm1>(program, fakes->services());
    help = std::make_unique<TForm2>();
    Form2 = help.get();
    form->show();
}

void MainWindowUnderTest::close()
{
    form.reset();
    help.reset();
}
