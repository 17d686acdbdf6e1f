// manage: the suite's launcher. Login, users and rights, backup and restore, and the start of
// the other programs, all from the folder this program lies in.
#include "gui/AppInit.h"
#include "login/Startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    qorva::gui::initApplication(app);
    qorva::launcher::SubMain sm;
    if (!qorva::launcher::Main(sm, QCoreApplication::applicationDirPath()))
        return 1;
    return app.exec();
}
