#pragma once

// Zartex keeps nothing between runs, but Qt's own file dialog saves its history,
// view and sidebar in ~/.config/QtProject.conf whenever one closes. This sends
// every user-scope setting of the process nowhere: nothing is read or written.
// Call it once, after the application object is made and before any dialog.
void keepNoSettings();
