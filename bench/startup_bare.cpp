// What Qt alone needs to show the main window's controls: the same widgets,
// fonts and sizes, with the sample names in the list, and nothing of the
// program around them (no folder, icon, menu, help window or commands).
#include "FirstPaintReport.h"

#include "forms/StandInFont.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QFrame *sunkenPanel(QWidget *parent, QRect place)
{
    auto *panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    panel->setGeometry(place);
    return panel;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(688, 453);
    window.setFont(standInFont(11, true));

    QFrame *panel = sunkenPanel(&window, {0, 0, 185, 453});
    auto *list = new QListWidget(panel);
    list->setFont(standInFont(13, true));
    list->setGeometry(2, 2, 181, 398);
    list->addItems({QStringLiteral("informatycy.txt"), QStringLiteral("lekarze.txt"), QStringLiteral("podroze.txt"),
                    QStringLiteral("szkola.txt"), QStringLiteral("zwierzeta.txt")});
    QFrame *bar = sunkenPanel(panel, {2, 400, 181, 51});
    (new QPushButton(QStringLiteral("&Pomoc"), bar))->setGeometry(8, 16, 75, 25);
    (new QPushButton(QStringLiteral("&Koniec"), bar))->setGeometry(96, 16, 75, 25);
    (new QLineEdit(bar))->setVisible(false);

    auto *viewer = new QPlainTextEdit(&window);
    viewer->setFont(standInFont(13));
    viewer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewer->setGeometry(189, 0, 499, 453);

    const FirstPaintReport report(&window);
    window.show();
    return application.exec();
}
