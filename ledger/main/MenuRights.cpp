/*
 * Reads the login handed over by the launcher, checks it against the user database, and turns the
 * user's rights rows into the set of top menus to enable.
 */
#include "main/MenuRights.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/DateMath.h"
#include "core/LoginHandover.h"

namespace qorva::ledger {

std::optional<LedgerLogin> readLedgerLogin(const QSqlDatabase &userDb)
{
    const std::optional<LoginInfo> info = readLogin();
    if (!info || !loginUserExists(userDb, info->number))
        return std::nullopt;
    LedgerLogin out{info->number, info->name, info->date};
    // An empty work date falls back to today in dot form.
    if (out.work_date.isEmpty())
        out.work_date = toDotDate(Clock::today());
    return out;
}

QSet<QString> enabledMenus(const QSqlDatabase &userDb, const QString &loginNumber, DbError *err)
{
    QSet<QString> out;
    if (err)
        *err = {};
    // "System" gets all five menus without any query.
    if (loginNumber == kSystemUser) {
        for (const MenuRight &m : kMenuRights)
            out.insert(QString::fromUtf8(m.menu));
        return out;
    }
    DbError e;
    QSqlQuery q = sql::run(userDb, QStringLiteral("SELECT UserPurview FROM UserPurview WHERE UserID = ? AND SortName = ?"),
                           {loginNumber, kProgramArea}, &e);
    if (e) {
        if (err)
            *err = e;
        return out;
    }
    QSet<QString> rights;
    while (q.next())
        rights.insert(q.value(0).toString());
    // A menu is enabled only by the exact name of its right; rows with rights outside kMenuRights
    // are ignored.
    for (const MenuRight &m : kMenuRights) {
        if (rights.contains(QString::fromUtf8(m.right)))
            out.insert(QString::fromUtf8(m.menu));
    }
    return out;
}

} // namespace qorva::ledger
