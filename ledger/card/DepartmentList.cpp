/*
 * Loads the department rows once, then answers name and key lookups by scanning them in number
 * order. A Null name is kept as empty text with departNull set.
 */
#include "card/DepartmentList.h"

#include "core/Database.h"

namespace qorva::ledger {

DepartmentList DepartmentList::load(const QSqlDatabase &db, DbError *err)
{
    DepartmentList list;
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT bmnm, Depart FROM department WHERE Number <> 'X@#' ORDER BY Number"),
                           {}, err);
    while (q.next())
        list.m_rows.append(Row{q.value(0).toLongLong(), q.value(1).toString(), q.value(1).isNull()});
    return list;
}

QStringList DepartmentList::names() const
{
    QStringList out;
    for (const Row &r : m_rows) {
        if (!r.departNull)
            out << r.depart;
    }
    return out;
}

QString DepartmentList::departOf(qint64 bmnm) const
{
    for (const Row &r : m_rows) {
        if (r.bmnm == bmnm)
            return r.depart;
    }
    return {};
}

std::optional<DepartmentList::Row> DepartmentList::rowOf(const QString &text) const
{
    for (const Row &r : m_rows) {
        // Skipping Null names keeps an empty text from matching them.
        if (!r.departNull && r.depart.compare(text, Qt::CaseInsensitive) == 0)
            return r;
    }
    return std::nullopt;
}

} // namespace qorva::ledger
