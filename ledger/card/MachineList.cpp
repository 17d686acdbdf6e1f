/*
 * Loads the card's machine list, with the key and number of each machine, and finds rows in it by
 * key or by case-blind number. Each load resets the current row, so setCurrent and removeCurrent
 * act on what the last load read.
 */
#include "card/MachineList.h"

#include "core/Database.h"

namespace qorva::ledger {

DbError MachineList::load(const QSqlDatabase &db, std::optional<qint64> only)
{
    // These are cleared before the query runs, so a failed load leaves an empty list with no
    // current row.
    m_rows.clear();
    m_current = -1;
    DbError err;
    QSqlQuery q = only ? sql::run(db, QStringLiteral("SELECT EQUIPMENTID, EQUIPMENTNO FROM basedata WHERE EQUIPMENTID = ?"),
                                  {*only}, &err)
                       : sql::run(db, QStringLiteral("SELECT EQUIPMENTID, EQUIPMENTNO FROM basedata ORDER BY EQUIPMENTNO, EQUIPMENTID"),
                                  {}, &err);
    if (err)
        return err;
    while (q.next())
        m_rows.append(Row{q.value(0).toLongLong(), q.value(1).toString()});
    if (!m_rows.isEmpty())
        m_current = 0;
    return {};
}

int MachineList::indexOfId(qint64 id) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_rows.at(i).id == id)
            return i;
    }
    return -1;
}

int MachineList::indexOfNumber(const QString &number) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_rows.at(i).number.compare(number, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void MachineList::removeCurrent()
{
    if (!hasCurrent())
        return;
    // m_current is left as it was, so the next row slides into its place; after the last row it
    // points past the end.
    m_rows.removeAt(m_current);
}

} // namespace qorva::ledger
