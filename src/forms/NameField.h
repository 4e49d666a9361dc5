#pragma once

#include "viewer/TextField.h"

#include <QLineEdit>

// A one-line edit field kept hidden, holding a name for the commands.
class NameField final : public QLineEdit, public TextField
{
    Q_OBJECT

public:
    explicit NameField(QWidget *parent = nullptr);

    QString text() const override { return QLineEdit::text(); }
    void setText(const QString &text) override;
};
