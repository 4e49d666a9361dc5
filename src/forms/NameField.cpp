/*
 * Hides itself when constructed and keeps the name in a separate member.
 */
#include "forms/NameField.h"

NameField::NameField(QWidget *parent)
    : QLineEdit(parent)
{
    setVisible(false);
}

void NameField::setText(const QString &text)
{
    name_ = text;
    repaint();
}
