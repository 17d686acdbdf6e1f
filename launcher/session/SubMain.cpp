/*
 * Opens manage's shared state at start-up and turns engine errors into the two kinds of message
 * text.
 */
#include "session/SubMain.h"

#include "core/Schema.h"

namespace qorva::launcher {

DbError SubMain::open(const QString &baseFolder)
{
    base = baseFolder;
    // If the delivered databases cannot be made, the user database is not opened and that error is
    // returned.
    if (DbError e = ensureDeliveredDatabases(base))
        return e;
    DbError e;
    user_database = Connection::openUser(base, &e);
    return e;
}

QString systemErrorText(const DbError &e)
{
    return e.text.isEmpty() ? QStringLiteral("未知错误（%1）").arg(e.code) : e.text;
}

QString numberedErrorText(const DbError &e)
{
    // A row-gone error shows only its own text, without a number.
    if (e.isRowGone())
        return e.text;
    return QStringLiteral("错误号%1：%2").arg(e.code).arg(e.text);
}

} // namespace qorva::launcher
