#pragma once

// Makes the QApplication a widget needs in a test run by GoogleTest's own
// main, once; it ends with the tests.
void needApplication();
