/*
 * Times Qt's bare text widget on one file, from opening it through reading and decoding to the
 * paint that follows.
 */
#include "BarePlainText.h"

#include "Measure.h"

#include "text/rules/CodePage.h"

#include <QFile>

BarePlainText::BarePlainText()
    : watch_(edit_.viewport())
{
    edit_.resize(499, 453);
    edit_.setFont(QFont(QStringLiteral("Sans Serif"), 10));
    edit_.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit_.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    showAndWait(edit_);
}

double BarePlainText::timeShow(const QString &path)
{
    // Taken before the text is set, so the wait asks for a paint later than this count.
    const int before = watch_.paints();
    const auto start = Clock::now();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    edit_.setPlainText(codepage::toUnicode(file.readAll()));
    watch_.waitForPaintAfter(before);
    return millisecondsSince(start);
}
