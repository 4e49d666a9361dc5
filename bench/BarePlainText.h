#pragma once

#include "PaintWatch.h"

#include <QPlainTextEdit>
#include <QString>

// Qt's own plain text widget with nothing of the program around it, set up
// as the viewer is: the yardstick the viewer's own pane is measured against.
// Shown on the offscreen screen as it is made.
class BarePlainText
{
public:
    BarePlainText();

    // Reads the file, decodes it and shows it; the milliseconds until the
    // widget has painted it.
    double timeShow(const QString &path);

private:
    QPlainTextEdit edit_;
    PaintWatch watch_;
};
