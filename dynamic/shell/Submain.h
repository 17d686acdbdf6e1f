#pragma once
#include <QSqlDatabase>
#include <QString>

namespace tarvel {

// The program's title: the main window's caption and the title of its plain message boxes.
QString programTitle();

// The process-wide values through which the windows of tarvel share the database and talk to
// each other. One thread; nothing here is ever cleared, each use overwrites.

// The one connection to the equipment database, over which every window runs its SQL and its
// transactions. Set by the start-up (and by tests), closed when the main window unloads.
QSqlDatabase shared_connection();
void set_shared_connection(const QSqlDatabase &db);

// Who opened a shared dialog: the opener sets it (as a rule to its own form name in lower case)
// right before it shows the dialog. Dialogs that open further dialogs copy it when they load.
QString &caller_tag();

// The day the program was started, "yyyy.mm.dd"; read by the accident, fault and repair windows.
const QString &today_text();
void set_today_text(const QString &text);

// The repair-plan request of the care windows lives with the repair plans
// (repairs/core/RepairPlanRequest.h).

} // namespace tarvel
