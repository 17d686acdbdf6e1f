/*
 * Starts the program: sets up the Qt application, registers the windows, then runs tarvel::Main
 * from the executable's directory.
 */
#include "gui/AppInit.h"
#include "shell/TarvelMain.h"
#include "shell/WindowCatalog.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    qorva::gui::initApplication(app);
    tarvel::registerWindows();
    return tarvel::Main(app, QCoreApplication::applicationDirPath());
}
