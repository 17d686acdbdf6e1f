/*
 * Lists, restores and deletes the per-period depreciation backups kept in huifu_zhejiu. periods()
 * gives each stored period once, and rows() joins the backups to basedata so only machines still
 * in the ledger appear. restore() calls rows() inside one transaction, copies each backup into its
 * machine, then sets lastdepreciated on the first parameter row. remove() deletes the backups of
 * one period or of every period.
 */
#include "depreciation/DepreciationBackups.h"

#include "core/Database.h"
#include "core/Transaction.h"
#include "picker/SqlCondition.h"

#include <QSqlError>

namespace qorva::ledger {

QStringList DepreciationBackups::periods(DbError *err) const
{
    QStringList out;
    // Grouping by zjrq yields each period once; a Null or empty period reads as empty text and is
    // dropped below.
    QSqlQuery q = sql::run(m_db, QStringLiteral("SELECT zjrq FROM huifu_zhejiu GROUP BY zjrq ORDER BY zjrq"), {}, err);
    while (q.next()) {
        const QString p = q.value(0).toString();
        if (!p.isEmpty())
            out << p;
    }
    return out;
}

QList<BackupRow> DepreciationBackups::rows(const std::optional<QString> &period, DbError *err) const
{
    SqlStatement s{QStringLiteral("SELECT basedata.EQUIPMENTID, EQUIPMENTNO, EQUIPMENTNAME, VALUE, jingzhi, yizje, yuezje, "
                                  "xdxs, dqfc FROM basedata, huifu_zhejiu "
                                  "WHERE basedata.EQUIPMENTID = huifu_zhejiu.equipmentid"),
                   {}};
    // ORDER BY is added only with a period, so without one the rows come in whatever order the
    // database returns.
    if (period)
        s.append(QStringLiteral(" AND zjrq = ? ORDER BY EQUIPMENTNO"), {*period});
    QList<BackupRow> out;
    QSqlQuery q = sql::run(m_db, s.sql, s.binds, err);
    while (q.next())
        out << BackupRow{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3), q.value(4),
                         q.value(5), q.value(6), q.value(7), q.value(8)};
    return out;
}

DbError DepreciationBackups::restore(const QString &period, bool *restored, const RestoreProgress &progress) const
{
    bool any = false;
    // any is set only on the path that wrote every backup and the period. A period without backups
    // therefore leaves restored false and writes nothing, not even lastdepreciated.
    const DbError result = inTransaction(m_db, [&]() -> DbError {
        DbError e;
        const QList<BackupRow> backups = rows(period, &e);
        if (e || backups.isEmpty())
            return e;
        QSqlQuery q(m_db);
        // Prepared once and rebound for each machine; the first failing exec returns its error out
        // of the transaction.
        if (!q.prepare(QStringLiteral("UPDATE basedata SET PUREVALUE = ?, DEPRECIATEDVALUE = ?, "
                                      "MONTHDEPRECIATIONVALUE = ?, NEWQUOTIETY = ?, SEALEDNOW = ? WHERE EQUIPMENTID = ?")))
            return DbError::fromSql(q.lastError());
        for (const BackupRow &b : backups) {
            if (progress)
                progress(b.no, b.name);
            q.bindValue(0, b.jingzhi);
            q.bindValue(1, b.yizje);
            q.bindValue(2, b.yuezje);
            q.bindValue(3, b.xdxs);
            q.bindValue(4, b.dqfc);
            q.bindValue(5, b.id);
            if (!q.exec())
                return DbError::fromSql(q.lastError());
        }
        // The first parameter row by rowid, the same row readParameters reads.
        if ((e = sql::exec(m_db,
                           QStringLiteral("UPDATE parameter SET lastdepreciated = ? WHERE rowid = "
                                          "(SELECT MIN(rowid) FROM parameter)"),
                           {period})))
            return e;
        any = true;
        return DbError{};
    });
    // restored is true only when backups were written and the transaction returned no error.
    if (restored)
        *restored = any && !result;
    return result;
}

DbError DepreciationBackups::remove(const std::optional<QString> &period) const
{
    if (period)
        return sql::exec(m_db, QStringLiteral("DELETE FROM huifu_zhejiu WHERE zjrq = ?"), {*period});
    return sql::exec(m_db, QStringLiteral("DELETE FROM huifu_zhejiu"));
}

} // namespace qorva::ledger
