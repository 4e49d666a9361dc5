#pragma once

class PaintWatch;
class TForm1;

// A left click on the list's entry, as the user gives it.
void clickEntry(TForm1 &form, int row);

// The milliseconds from the click on the entry to the viewer's next paint.
double timeShow(TForm1 &form, const PaintWatch &viewer, int row);
