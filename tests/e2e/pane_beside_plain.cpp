// Shows the program's pane beside a plain text pane, both holding the text of
// the file given, with the keyboard focus in the one named ("ours" or
// "plain"), so that a screen reader's side of the bus can hear each of them.
// F5 loads the next file given into the program's pane, as picking another
// file does.
#include "support/PlainTextPane.h"
#include "text/rules/TextRules.h"
#include "text/model/TextModel.h"
#include "text/view/TextView.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QShortcut>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    QFile file(arguments.value(1));
    if (arguments.size() < 3 || arguments.size() > 4 || !file.open(QIODevice::ReadOnly))
        return 2;
    TextModel model;
    QWidget window;
    auto *plain = new PlainTextPane(&window);
    auto *view = new TextView(model, &window);
    auto *layout = new QHBoxLayout(&window);
    layout->addWidget(plain);
    layout->addWidget(view);
    const QByteArray bytes = file.readAll();
    plain->loadText(toPaneText(QByteArrayView(bytes)).text);
    model.load(bytes);
    const QString next = arguments.value(3);
    QObject::connect(new QShortcut(Qt::Key_F5, &window), &QShortcut::activated, [&] {
        QFile nextFile(next);
        if (!nextFile.open(QIODevice::ReadOnly))
            return;
        model.load(nextFile.readAll());
    });
    window.setWindowTitle(QStringLiteral("panes"));
    window.resize(900, 300);
    window.show();
    (arguments[2] == QLatin1String("plain") ? static_cast<QWidget *>(plain) : view)->setFocus();
    return application.exec();
}
