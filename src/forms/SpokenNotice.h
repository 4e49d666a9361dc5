#pragma once

#include <QWidget>

// Says a text to a screen reader where it hears of nothing else, as the
// desktop's notifications do: a notification, spoken as it is shown, that
// takes no room in the window.
class SpokenNotice final : public QWidget
{
    Q_OBJECT

public:
    explicit SpokenNotice(QWidget *parent);

    // Empty says nothing.
    void say(const QString &text);
};
