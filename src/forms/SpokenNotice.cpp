#include "forms/SpokenNotice.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface *notificationFor(const QString &className, QObject *object)
{
    if (className == QLatin1String("SpokenNotice") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

SpokenNotice::SpokenNotice(QWidget *parent)
    : QWidget(parent)
{
    static const bool registered = (QAccessible::installFactory(notificationFor), true);
    Q_UNUSED(registered);
    setFixedSize(0, 0);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

// Shown again for each text, since a screen reader speaks it as it is shown.
void SpokenNotice::say(const QString &text)
{
    hide();
    setAccessibleName(text);
    if (!text.isEmpty() && parentWidget()->isVisible())
        show();
}
