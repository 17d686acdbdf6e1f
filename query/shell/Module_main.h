#pragma once
#include <QString>

class QApplication;

namespace quillet {

class MDIForm_main;

// The start-up: opens the equipment database below `base` read-only and shows the main window;
// null after the error's text in a warning box when the database cannot be opened.
MDIForm_main *startQuillet(const QString &base);
// Closes the connection and gives up the in-use mark, once the main window has closed.
void endQuillet();

// Starts quillet and runs it until its main window closes.
int Main(QApplication &app, const QString &base);

} // namespace quillet
