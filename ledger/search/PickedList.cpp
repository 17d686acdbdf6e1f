/*
 * Keeps the pick flag renxuan of basedata rows. Adding checks that the row is still the machine
 * read, reads its flag and sets it, all in one transaction. Removing clears one machine's flag
 * through its key, and clearing resets every set flag in one statement.
 */
#include "search/PickedList.h"

#include "core/Database.h"
#include "core/RowEdit.h"
#include "core/Transaction.h"

namespace qorva::ledger {

namespace {
// The machine as the result read it (a number read as Null names a machine without one).
RowKey machineKey(qint64 id, const QString &equipmentNo) { return machineAsRead(id, equipmentNo); }
} // namespace

PickedList::Added PickedList::add(qint64 id, const QString &equipmentNo, DbError *err) const
{
    Added outcome = Added::Failed;
    // The check, the read and the update run in one transaction, so a change made elsewhere cannot
    // come between them.
    const DbError e = inTransaction(m_db, [&]() -> DbError {
        const RowKey machine = machineKey(id, equipmentNo);
        DbError r = machine.stillThere(m_db);
        if (r)
            return r;
        const QVariant picked = sql::scalar(m_db, QStringLiteral("SELECT renxuan FROM basedata WHERE EQUIPMENTID = ?"), {id}, &r);
        if (r)
            return r;
        // A machine picked already returns no error: nothing is written and the caller is told
        // AlreadyPicked.
        if (picked.toInt() == 1) {
            outcome = Added::AlreadyPicked;
            return {};
        }
        outcome = Added::Added;
        return machine.update(m_db, QStringLiteral("renxuan = 1"), {});
    });
    if (err)
        *err = e;
    // Any error gives Failed, even when outcome was set to Added before the update failed.
    return e ? Added::Failed : outcome;
}

DbError PickedList::remove(qint64 id, const QString &equipmentNo) const
{
    return inTransaction(m_db, [&] { return machineKey(id, equipmentNo).update(m_db, QStringLiteral("renxuan = 0"), {}); });
}

DbError PickedList::clear() const
{
    // Works on the whole table and not on machine keys, so no row is reported gone.
    return sql::exec(m_db, QStringLiteral("UPDATE basedata SET renxuan = 0 WHERE renxuan = 1"));
}

QString PickedList::alreadyPickedMessage(const QString &equipmentNo)
{
    return QStringLiteral("编号“%1”的设备已经存在，请另选设备添加！").arg(equipmentNo);
}

} // namespace qorva::ledger
