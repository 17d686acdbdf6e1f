/*
 * Reads and writes the company record in table Works, taking the row with the lowest rowid as the
 * record. first returns its five columns and a RowSnapshot that includes the rowid. updateFirst
 * and remove take that snapshot back and reach the row through rowKey, which also requires the
 * number and name read. add inserts only while the table is empty, and checks this inside the
 * writing transaction.
 */
#include "basecodes/WorksRecord.h"

#include "core/Database.h"
#include "core/Transaction.h"

#include <QSqlRecord>
#include <QStringList>

namespace qorva::ledger {

namespace {
// The column order here is the order of Field and Values, and updateFirst splits this text on ", "
// to name the columns.
QString columnList() { return QStringLiteral("WorksNO, WorksName, WorksAddress, Phone, Person"); }
QVariantList binds(const WorksRecord::Values &v) { return {v[0], v[1], v[2], v[3], v[4]}; }
} // namespace

bool WorksRecord::hasRow(DbError *err) const
{
    return sql::scalar(m_db, QStringLiteral("SELECT 1 FROM Works LIMIT 1"), {}, err).isValid();
}

std::optional<WorksRecord::Values> WorksRecord::first(DbError *err, RowSnapshot *read) const
{
    // rowid is selected last, so the first five values line up with Values and the snapshot holds
    // the rowid that rowKey needs.
    QSqlQuery q = sql::run(m_db, QStringLiteral("SELECT %1, rowid FROM Works ORDER BY rowid LIMIT 1").arg(columnList()), {}, err);
    if (!q.next())
        return std::nullopt;
    if (read)
        *read = RowSnapshot(q.record());
    Values v;
    for (int i = 0; i < 5; ++i)
        v[i] = q.value(i).toString();
    return v;
}

Check WorksRecord::check(const Values &v)
{
    if (v[WorksName].trimmed().isEmpty())
        return Refusal{QStringLiteral("“单位名称”不能为空！"), WorksName};
    return std::nullopt;
}

Check WorksRecord::checkChange(const Values &v, const Given &given)
{
    if (given.contains(WorksName))
        return check(v);
    return std::nullopt;
}

DbError WorksRecord::add(const Values &v, Check *refusal) const
{
    if (refusal)
        refusal->reset();
    // The empty-name check runs before the transaction, because only the row-exists check needs
    // the table.
    if (const Check r = check(v))
        return refusalOutcome(r, refusal);
    return inTransaction(m_db, [&]() -> DbError {
        DbError e;
        // A database error is returned in preference to the refusal; either one returns before the
        // insert.
        if (hasRow(&e) || e)
            return e ? e : refusalOutcome(Refusal{kRecordExists, WorksName}, refusal);
        return sql::exec(m_db, QStringLiteral("INSERT INTO Works (%1) VALUES (?,?,?,?,?)").arg(columnList()), binds(v));
    });
}

DbError WorksRecord::updateFirst(const RowSnapshot &read, const Values &v, const Given &given,
                                 QList<FieldConflict> *conflicts) const
{
    static const char *const captions[] = {"单位编号", "单位名称", "单位地址", "联系电话", "联系人"};
    const QStringList columns = columnList().split(QStringLiteral(", "));
    // Given, columns and captions match by position. For example, given {1} writes only WorksName,
    // as v[1].
    RowEdit edit(rowKey(read), read);
    for (int i = 0; i < int(v.size()); ++i) {
        if (given.contains(i))
            edit.changed(columns.at(i), QString::fromUtf8(captions[i]), v[std::size_t(i)]);
    }
    return inTransaction(m_db, [&]() -> DbError {
        const RowEdit::Result r = edit.applyChecked(m_db);
        *conflicts = r.conflicts;
        return r.error;
    });
}

RowKey WorksRecord::rowKey(const RowSnapshot &read)
{
    return RowKey(QStringLiteral("Works"), QStringLiteral("rowid = ?"), {read.value(QStringLiteral("rowid"))})
        .asRead(QStringLiteral("WorksNO"), read.value(QStringLiteral("WorksNO")))
        .asRead(QStringLiteral("WorksName"), read.value(QStringLiteral("WorksName")));
}

DbError WorksRecord::remove(const RowSnapshot &read) const
{
    return inTransaction(m_db, [&] { return rowKey(read).remove(m_db); });
}

} // namespace qorva::ledger
