#pragma once

// Makes the QApplication a widget needs in a test run by GoogleTest's own
// main, once; it lives to the end of the process.
void needApplication();
