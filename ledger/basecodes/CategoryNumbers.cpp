/*
 * Rules and writes for the category numbers in jcsj_nbk. The checks query through sql::scalar: a
 * failed query comes back in `err`, and a broken rule comes back as a Check holding a Refusal.
 * add, update and remove each run their checks and their write in one inTransaction call, so both
 * see the table in the same state. update builds a RowEdit of only the given fields and leaves
 * conflict detection to applyChecked.
 */
#include "basecodes/CategoryNumbers.h"

#include "core/Database.h"
#include "core/Transaction.h"

namespace qorva::ledger {

bool CategoryNumbers::exists(const QString &number, qint64 exceptRowid, DbError *err) const
{
    // add passes 0 as exceptRowid. The result is valid only when a row came back; a failed query
    // also gives an invalid value, with `err` set.
    return sql::scalar(m_db, QStringLiteral("SELECT 1 FROM jcsj_nbk WHERE nbbh = ? AND rowid <> ?"), {number, exceptRowid}, err)
        .isValid();
}

Check CategoryNumbers::checkDelete(const QString &n, DbError *err) const
{
    DbError e;
    // For 1- or 2-character numbers, any longer number sharing the prefix is a sub-number.
    // Example: "A1" is blocked by "a12", since the comparison uses COLLATE NOCASE.
    if (n.size() < 3) {
        // Sub-numbers begin with n; compared by their first characters, so no character of n acts
        // as a pattern.
        const QVariant hit = sql::scalar(m_db,
                                         QStringLiteral("SELECT 1 FROM jcsj_nbk WHERE substr(nbbh, 1, ?) = ? COLLATE NOCASE "
                                                        "AND nbbh <> ? LIMIT 1"),
                                         {n.size(), n, n}, &e);
        // When the query failed, no refusal is given, and the error reaches the caller through
        // `err`.
        if (!e && hit.isValid())
            return Refusal{QStringLiteral("\"%1\"编号下还存在下级编号，不能删除！").arg(n)};
    } else if (n.size() == 3) {
        const QVariant hit = sql::scalar(
            m_db, QStringLiteral("SELECT 1 FROM basedata WHERE substr(EQUIPMENTNO, 1, 3) = ? COLLATE NOCASE LIMIT 1"), {n}, &e);
        if (!e && hit.isValid())
            return Refusal{QStringLiteral("\"%1\"编号已被部门库中的设备使用，不能删除！").arg(n)};
    }
    if (err)
        *err = e;
    return std::nullopt;
}

Check CategoryNumbers::checkParentAndUnique(const QString &number, qint64 exceptRowid, DbError *err) const
{
    const QString t = number.trimmed();
    DbError e;
    // Example: "AB" needs an existing "A" and "ABC" needs "AB". Each later step is guarded by !e,
    // so a failed query stops the remaining checks and is reported.
    if (t.size() == 2 && !exists(t.left(1), exceptRowid, &e) && !e)
        return Refusal{QStringLiteral("无法保存，无相应的第一级类别编号！"), Number, true};
    if (!e && t.size() == 3 && !exists(t.left(2), exceptRowid, &e) && !e)
        return Refusal{QStringLiteral("无法保存，无相应的前二级类别编号！"), Number, true};
    if (!e && exists(number, exceptRowid, &e))
        return Refusal{QStringLiteral("请确定“类别编号”不能重复！"), Number, true};
    if (err)
        *err = e;
    return std::nullopt;
}

Check CategoryNumbers::checkAdd(const QString &number, DbError *err) const
{
    if (number.trimmed().isEmpty())
        return Refusal{QStringLiteral("“类别编号”不能为空！"), Number};
    return checkParentAndUnique(number, 0, err);
}

Check CategoryNumbers::checkEdit(qint64 loadedRowid, const QString &loadedNumber, const QString &number, DbError *err) const
{
    if (number.trimmed().isEmpty())
        return Refusal{QStringLiteral("“类别编号”不能为空！"), Number};
    // A number that differs only in case from the one read (for example "a1" for "A1") skips the
    // parent and duplicate checks.
    if (number.compare(loadedNumber, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return checkParentAndUnique(number, loadedRowid, err);
}

DbError CategoryNumbers::add(const QString &number, const QString &name, Check *refusal) const
{
    // Cleared up front, so a caller reading `refusal` after a database error sees none.
    if (refusal)
        refusal->reset();
    return inTransaction(m_db, [&]() -> DbError {
        DbError e;
        // The parent and duplicate checks run in the writing transaction: another program may
        // change the numbers too.
        if (const Check r = checkAdd(number, &e); e || r)
            return e ? e : refusalOutcome(r, refusal);
        return sql::exec(m_db, QStringLiteral("INSERT INTO jcsj_nbk (nbbh, nbmc) VALUES (?, ?)"), {number, name});
    });
}

RowSnapshot CategoryNumbers::snapshot(const CategoryRow &row)
{
    RowSnapshot s;
    s.set(QStringLiteral("nbbh"), row.number);
    s.set(QStringLiteral("nbmc"), row.name);
    return s;
}

DbError CategoryNumbers::update(const RowSnapshot &read, const CategoryRow &loaded, const QString &number,
                                const QString &name, const Given &given, QList<FieldConflict> *conflicts,
                                Check *refusal) const
{
    // `conflicts` is dereferenced unchecked: callers must pass a list.
    conflicts->clear();
    if (refusal)
        refusal->reset();
    // The row is reached only while it holds the number read: its rowid goes to the next number
    // added once it is deleted.
    RowEdit edit(QStringLiteral("jcsj_nbk"), QStringLiteral("rowid = ?"), {loaded.rowid}, read);
    edit.asRead(QStringLiteral("nbbh"));
    // Only given fields are written; the others keep what is stored.
    if (given.contains(Number))
        edit.changed(QStringLiteral("nbbh"), QStringLiteral("类别编号"), number);
    if (given.contains(Name))
        edit.changed(QStringLiteral("nbmc"), QStringLiteral("类别名称"), name);
    return inTransaction(m_db, [&]() -> DbError {
        DbError e;
        // A number left alone is not checked: its box may show it empty (longer than it takes).
        if (const Check r = given.contains(Number) ? checkEdit(loaded.rowid, loaded.number, number, &e) : Check();
            e || r)
            return e ? e : refusalOutcome(r, refusal);
        const RowEdit::Result r = edit.applyChecked(m_db);
        *conflicts = r.conflicts;
        return r.error;
    });
}

DbError CategoryNumbers::remove(qint64 rowid, const QString &number, Check *refusal) const
{
    *refusal = std::nullopt;
    return inTransaction(m_db, [&]() -> DbError {
        DbError e;
        const RowKey row = RowKey(QStringLiteral("jcsj_nbk"), QStringLiteral("rowid = ?"), {rowid})
                               .asRead(QStringLiteral("nbbh"), number);
        // The row's existence is checked before the rules, so a vanished or renumbered row reports
        // rowGone rather than a refusal.
        if ((e = row.stillThere(m_db)))
            return e;
        // On a refusal alone the DbError returned is empty and nothing is removed, so callers must
        // look at `refusal` as well as the error.
        if ((*refusal = checkDelete(number, &e)) || e)
            return e;
        return row.remove(m_db);
    });
}

} // namespace qorva::ledger
