/*
 * Opens the read session and starts the main window. The session lives in a file-scope pointer
 * from a successful startQuillet until endQuillet. Main runs the event loop around them and closes
 * the session once the loop returns.
 */
#include "shell/Module_main.h"

#include "core/ReadSession.h"
#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "shell/MDIForm_main.h"

#include <QApplication>

#include <optional>

using namespace qorva;

namespace quillet {

namespace {
// The connection and the in-use mark go with the process.
std::unique_ptr<ReadSession> g_session;
} // namespace

MDIForm_main *startQuillet(const QString &base)
{
    // Held in an optional so the busy cursor can be dropped before the warning box appears,
    // instead of staying until the function returns.
    std::optional<BusyCursor> busy(std::in_place);
    DbError err;
    std::unique_ptr<ReadSession> session = ReadSession::open(base, &err);
    if (!session) {
        busy.reset();
        msg::warning(nullptr, err.text);
        return nullptr;
    }
    // The session is stored only on success; a failed open leaves g_session as it was.
    g_session = std::move(session);
    auto *window = new MDIForm_main;
    window->MDIForm_Load();
    window->show();
    return window;
}

void endQuillet() { g_session.reset(); }

int Main(QApplication &app, const QString &base)
{
    MDIForm_main *window = startQuillet(base);
    // When the database cannot be opened, Main returns 1 without entering the event loop.
    if (!window)
        return 1;
    // The main window deletes itself on close. app.exec returns once it has closed, and only then
    // is the session ended.
    window->setAttribute(Qt::WA_DeleteOnClose);
    const int code = app.exec();
    endQuillet();
    return code;
}

} // namespace quillet
