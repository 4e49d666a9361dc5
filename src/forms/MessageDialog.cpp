/*
 * Builds a message box whose size follows from its text: the label gets its width first, the
 * layout then fixes the dialog around it, and the finished size decides where it is centred. The
 * first box made also registers how accessibility sees this class.
 */
#include "forms/MessageDialog.h"

#include "forms/DialogPlacement.h"
#include "forms/MessageText.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A screen reader meets the box as an alert, as it meets the desktop's own.
QAccessibleInterface *alertForMessageDialog(const QString &className, QObject *object)
{
    // Qt asks with the object's own class name first, then with its base classes' names; null
    // passes the question on.
    if (className == QLatin1String("MessageDialog") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::AlertMessage);
    return nullptr;
}

} // namespace

MessageDialog::MessageDialog(const QString &text)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      textLabel(new MessageText(text)), okButton(new QPushButton(QStringLiteral("OK")))
{
    // A static initialiser runs once, so later boxes don't install the factory again.
    static const bool alertRegistered = (QAccessible::installFactory(alertForMessageDialog), true);
    Q_UNUSED(alertRegistered);
    setWindowTitle(QApplication::applicationName());
    QScreen *screen = screenOfActiveWindow();

    // On a screen 1920 pixels wide, a text 1200 wide is wrapped at 960, while one 300 wide keeps
    // 300.
    textLabel->setFixedWidth(std::min(textLabel->naturalWidth(), screen->geometry().width() / 2));
    okButton->setDefault(true);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(okButton);
    buttonRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(textLabel);
    layout->addLayout(buttonRow);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    adjustSize();
    // Needs the size from adjustSize(): a 400 by 200 box on a 1920 by 1080 screen at the origin
    // goes to 760, 440.
    move(screen->geometry().center() - rect().center());
}
