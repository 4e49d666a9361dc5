#pragma once

#include <QLineEdit>

// The find bar's field: the window's shortcuts come before the line edit's
// own keys, so Ctrl+Z, Ctrl+D, Ctrl+K and Ctrl+P run the window's commands
// in it as everywhere in the window.
class FindField final : public QLineEdit
{
    Q_OBJECT

public:
    explicit FindField(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
};
