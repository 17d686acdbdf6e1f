#include "login/Startup.h"

#include "gui/MessageBox.h"
#include "login/formSplash.h"

namespace qorva::launcher {

// Opens the user database under base, warning and returning false on failure, and otherwise shows
// a splash that deletes itself when closed.
bool Main(SubMain &app, const QString &base)
{
    if (DbError e = app.open(base)) {
        msg::warning(nullptr, systemErrorText(e));
        return false;
    }
    (new formSplash(app))->show();
    return true;
}

} // namespace qorva::launcher
