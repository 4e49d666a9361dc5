#pragma once

#include <QString>

#include <functional>
#include <memory>

class FakeForm1Services;
class QWidget;
class TForm1;
class TForm2;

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

// The main window as the program opens it, over fake services, with its help
// window made and known as Form2. The main window goes first, while the help
// window it may still close is there.
struct MainWindowUnderTest
{
    MainWindowUnderTest();
    ~MainWindowUnderTest();

    // Makes both for the program at that path and shows the main window.
    void open(const QString &program);
    void close();

    std::unique_ptr<FakeForm1Services> fakes;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TForm2> help;
};
