#pragma once

#include <QAccessibleWidget>

// What a screen reader reads of the windows' own widgets where Qt's answer
// misleads it: Qt gives a window made of a plain widget the role of a client
// area, and a panel (a QFrame) the role of a border, and the bus hands both on
// as windows, so a screen reader took each panel for a window of its own and
// kept silent about the focus in it. A window reads as a window, a panel as
// a pane, and each lists only the controls it shows. An answer of our own
// keeps the widgets: a QMainWindow or a QGroupBox, which Qt reads right, would
// change how the windows lay out and look.
class FormAccessible : public QAccessibleWidget
{
public:
    FormAccessible(QWidget *widget, QAccessible::Role role);

    // Makes the windows and panels, Qt's dialogs' too, answer through one of
    // these; more calls change nothing.
    static void install();

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    QWidgetList shownChildren() const;
};
