#pragma once

#include <QStringList>

// The help window's text as it is stored: one entry per line, without line
// breaks, with the blanks that indent each paragraph and end each line that
// the paragraph continues after.
QStringList helpTextLines();
