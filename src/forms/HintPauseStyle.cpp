#include "forms/HintPauseStyle.h"

#include <QApplication>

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
    static HintPauseStyle *style = [] {
        auto *created = new HintPauseStyle(500);
        created->setParent(qApp);
        return created;
    }();
    return style;
}
