#pragma once

#include <QString>

#include <functional>

class QWidget;
class TForm1;

// Types text into the widget one key press at a time, each press carrying
// its character as a keyboard with that key would send it.
void typeWidgetText(QWidget *widget, const QString &text);

// Runs act on the modal dialog or box as soon as one is open, from the event
// loop that the dialog runs. act must close it. Gives up quietly when none
// opens within a few seconds, so a test that expected one fails instead of
// hanging.
void whenModalWidgetOpens(std::function<void(QWidget *)> act);

// Clicks the main window's list on the entry of that name, as a user picks
// it; fails the running test when the list holds none.
void clickListEntry(TForm1 &form, const QString &name);
