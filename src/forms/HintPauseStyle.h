#pragma once

#include <QProxyStyle>

// The application's look with its own hint pause: how long the pointer must
// rest over a widget before its hint comes up. Qt asks the style of the widget
// under the pointer, so every widget that shows a hint needs this style.
class HintPauseStyle final : public QProxyStyle
{
    Q_OBJECT

public:
    explicit HintPauseStyle(int pauseMs);

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

    // One for the whole program, living as long as the application: a widget
    // must not outlive the style it was given.
    static HintPauseStyle *halfSecond();

private:
    const int pauseMs_;
};
