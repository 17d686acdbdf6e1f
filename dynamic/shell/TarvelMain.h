#pragma once
#include <QString>

class QApplication;

namespace tarvel {

class form_main;

// The start-up of tarvel: fixes today's text, opens the equipment database (the shared
// connection) and shows the main window, whose load step checks the login and the rights. Null,
// after a message, when the start-up ended without a main window.
form_main *startTarvel(const QString &base);

// The program's entry: start-up, then the event loop until the main window closes.
int Main(QApplication &app, const QString &base);

} // namespace tarvel
