/*
 * Layers one changed answer, the delay before a tooltip wakes up, over a base style with the
 * application style's name.
 */
#include "forms/HintPauseStyle.h"

#include <QApplication>
#include <QPointer>

// Passed by name, because QProxyStyle would take ownership of a style object handed to it.
HintPauseStyle::HintPauseStyle(int pauseMs)
    : QProxyStyle(QApplication::style()->name())
    , pauseMs_(pauseMs)
{
}

int HintPauseStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                              QStyleHintReturn *returnData) const
{
    if (hint == SH_ToolTip_WakeUpDelay)
        return pauseMs_;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

HintPauseStyle *HintPauseStyle::halfSecond()
{
    // Turns null once the application has deleted its child, so no dangling style is returned.
    static QPointer<HintPauseStyle> style;
    if (!style) {
        style = new HintPauseStyle(500);
        style->setParent(qApp);
    }
    return style;
}
