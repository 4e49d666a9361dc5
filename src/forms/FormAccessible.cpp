#include "forms/FormAccessible.h"

#include <QWidget>

namespace {

QAccessibleInterface *formAccessibleFor(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    // asked for these only once no class between has its own answer (a label
    // or a list is a QFrame too)
    if (className == QLatin1String("QFrame"))
        return new FormAccessible(widget, QAccessible::Pane);
    if (className == QLatin1String("QWidget") && widget->isWindow())
        return new FormAccessible(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

FormAccessible::FormAccessible(QWidget *widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

void FormAccessible::install()
{
    static const bool installed = (QAccessible::installFactory(formAccessibleFor), true);
    Q_UNUSED(installed);
}

// A control that is never shown (the hidden name field) is no part of what
// a screen reader reads.
QWidgetList FormAccessible::shownChildren() const
{
    QWidgetList shown;
    const QObjectList children = widget()->children();
    for (QObject *child : children) {
        auto *control = qobject_cast<QWidget *>(child);
        if (control && !control->isWindow() && !control->isHidden())
            shown.append(control);
    }
    return shown;
}

int FormAccessible::childCount() const
{
    return int(shownChildren().size());
}

QAccessibleInterface *FormAccessible::child(int index) const
{
    const QWidgetList shown = shownChildren();
    return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown.at(index)) : nullptr;
}

int FormAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    return int(shownChildren().indexOf(qobject_cast<QWidget *>(child->object())));
}
