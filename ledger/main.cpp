// morbane: the equipment ledger.
#include "gui/AppInit.h"
#include "gui/MessageBox.h"
#include "main/FormMain.h"
#include "shared/Session.h"

#include <QApplication>

using namespace qorva;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    gui::initApplication(app);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // The user database first, then the equipment database; either failing ends the program.
    DbError err;
    std::unique_ptr<ledger::Session> session = ledger::Session::open(QCoreApplication::applicationDirPath(), &err);
    QApplication::restoreOverrideCursor();
    if (!session) {
        msg::warning(nullptr, err.text);
        return 1;
    }
    ledger::FormMain main(*session);
    if (!main.load())
        return 1;
    main.showMaximized();
    return app.exec();
}
