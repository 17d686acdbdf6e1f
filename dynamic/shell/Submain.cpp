/*
 * Keeps the process-wide values in file-local globals. The shared connection is stored by name and
 * looked up again on each call without being opened; an unset name gives an invalid QSqlDatabase.
 */
#include "shell/Submain.h"

namespace tarvel {

namespace {
QString g_connectionName;
QString g_callerTag;
QString g_todayText;
} // namespace

QString programTitle() { return QStringLiteral("设备动态管理"); }

QSqlDatabase shared_connection()
{
    return g_connectionName.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(g_connectionName, false);
}

void set_shared_connection(const QSqlDatabase &db) { g_connectionName = db.connectionName(); }

QString &caller_tag() { return g_callerTag; }

const QString &today_text() { return g_todayText; }

void set_today_text(const QString &text) { g_todayText = text; }

} // namespace tarvel
