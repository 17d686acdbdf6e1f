/*
 * startTarvel records today's date and opens the session under a busy cursor. It then hands the
 * session to the main window and runs the window's load step. Main runs the event loop until that
 * window closes.
 */
#include "shell/TarvelMain.h"

#include "core/Clock.h"
#include "core/DateMath.h"
#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "shell/Session.h"
#include "shell/Submain.h"
#include "shell/form_main.h"

#include <QApplication>

#include <optional>

using namespace qorva;

namespace tarvel {

form_main *startTarvel(const QString &base)
{
    // Held in an optional so that the cursor can be dropped before any message box appears.
    std::optional<BusyCursor> busy(std::in_place);
    set_today_text(toDotDate(Clock::today()));
    DbError err;
    std::unique_ptr<Session> session = Session::open(base, &err);
    if (!session) {
        busy.reset();
        msg::warning(nullptr, err.text);
        return nullptr;
    }
    auto window = std::make_unique<form_main>(std::move(session));
    busy.reset();
    // When the load step fails, the unique_ptr deletes the window, and with it the session it
    // owns.
    if (!window->Form_Load())
        return nullptr;
    window->show();
    // Ownership passes to the caller. Main then sets WA_DeleteOnClose, so Qt deletes the window
    // when it closes.
    return window.release();
}

int Main(QApplication &app, const QString &base)
{
    form_main *window = startTarvel(base);
    if (!window)
        return 1;
    window->setAttribute(Qt::WA_DeleteOnClose);
    return app.exec();
}

} // namespace tarvel
