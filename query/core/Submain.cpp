/*
 * Keeps the shared connection as a name that is looked up on each call, and keeps the caller tag
 * in a file-level global.
 */
#include "core/Submain.h"

namespace quillet {

namespace {
QString g_connectionName;
QString g_callerTag;
} // namespace

QString programTitle() { return QStringLiteral("设备综合查询"); }

QSqlDatabase shared_connection()
{
    // An empty name gives an invalid connection, and the lookup never opens one.
    return g_connectionName.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(g_connectionName, false);
}

void set_shared_connection(const QSqlDatabase &db) { g_connectionName = db.connectionName(); }

QString &caller_tag() { return g_callerTag; }

} // namespace quillet
