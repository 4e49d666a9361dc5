#pragma once

#include "viewer/TextField.h"

#include <QLineEdit>

// A one-line edit field kept hidden, holding a name for the commands. The
// name stays out of the line edit's own text, each change of which a screen
// reader hears of, shown or not.
class NameField final : public QLineEdit, public TextField
{
    Q_OBJECT

public:
    explicit NameField(QWidget *parent = nullptr);

    QString text() const override { return name_; }
    void setText(const QString &text) override;

private:
    QString name_;
};
