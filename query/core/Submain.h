#pragma once
#include <QSqlDatabase>
#include <QString>

namespace quillet {

// The program's title: the main window's caption and the title of its plain message boxes.
QString programTitle();

// The process-wide values of quillet. One thread; each use overwrites.

// The one connection to the equipment database, opened read-only by the start-up; every list
// and page of the program reads through it. No statement stays open between two events.
QSqlDatabase shared_connection();
void set_shared_connection(const QSqlDatabase &db);

// Who opened the condition picker: the opener sets it to its own tag right before it shows the
// picker, and the picker's "查  找" serves only the window that tag names.
QString &caller_tag();

} // namespace quillet
