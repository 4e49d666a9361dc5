#pragma once

class Clipboard;
class FileDialog;
class FontDialog;
class MessageBox;
class TerminateRequest;

// What the main window talks to outside itself: the desktop's own in the
// program, stand-ins in tests.
struct Form1Services
{
    FileDialog &SaveDialog1;
    FileDialog &OpenDialog1;
    FontDialog &FontDialog1;
    MessageBox &messages;
    Clipboard &clipboard;
    TerminateRequest &application;
};
