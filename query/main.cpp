/*
 * Starts Qt, applies the shared application setup, and runs quillet from the executable's folder.
 */
#include "gui/AppInit.h"
#include "shell/Module_main.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    qorva::gui::initApplication(app);
    return quillet::Main(app, QCoreApplication::applicationDirPath());
}
