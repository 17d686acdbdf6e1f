#include "search/PickedList.h"

#include "core/Database.h"
#include "core/Transaction.h"

namespace qorva::ledger {

PickedList::Added PickedList::add(qint64 id, DbError *err) const
{
    Added outcome = Added::Failed;
    const DbError e = inTransaction(m_db, [&]() -> DbError {
        DbError r;
        const QVariant picked = sql::scalar(m_db, QStringLiteral("SELECT renxuan FROM basedata WHERE EQUIPMENTID = ?"), {id}, &r);
        if (r)
            return r;
        if (picked.toInt() == 1) {
            outcome = Added::AlreadyPicked;
            return {};
        }
        outcome = Added::Added;
        return sql::exec(m_db, QStringLiteral("UPDATE basedata SET renxuan = 1 WHERE EQUIPMENTID = ?"), {id});
    });
    if (err)
        *err = e;
    return e ? Added::Failed : outcome;
}

DbError PickedList::remove(qint64 id) const
{
    return sql::exec(m_db, QStringLiteral("UPDATE basedata SET renxuan = 0 WHERE EQUIPMENTID = ?"), {id});
}

DbError PickedList::clear() const
{
    return sql::exec(m_db, QStringLiteral("UPDATE basedata SET renxuan = 0 WHERE renxuan = 1"));
}

QString PickedList::alreadyPickedMessage(const QString &equipmentNo)
{
    return QStringLiteral("编号“%1”的设备已经存在，请另选设备添加！").arg(equipmentNo);
}

} // namespace qorva::ledger
