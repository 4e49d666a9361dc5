#pragma once

#include <QString>

// What text becomes as it enters a pane, typed, composed or pasted: a
// character that the code page cannot hold, a zero one too, becomes '?' (one
// for a character beyond U+FFFF), and a line separator a line break. A
// paragraph separator, a break between lines to both panes, stays.
QString holdableText(QString text);
