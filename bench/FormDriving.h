#pragma once

#include <Qt>

#include <functional>

class MemoPane;
class PaintWatch;
class TForm1;

// A left click on the list's entry, as the user gives it.
void clickEntry(TForm1 &form, int row);

// The milliseconds from the click on the entry to the viewer's next paint.
double timeShow(TForm1 &form, const PaintWatch &viewer, int row);

// The milliseconds from a key on the viewer to its next paint.
double timeKey(MemoPane &pane, const PaintWatch &watch, Qt::Key key, Qt::KeyboardModifiers modifiers = {});

// The program's window over two bases of 256 MiB, one of lines and one of a
// single line: measure runs on each, given its row in the list and its name.
void inLargeBases(const std::function<void(TForm1 &, const PaintWatch &, int row, const char *name)> &measure);
