/*
 * Reads and saves the depreciation parameters, which are the first row of parameter by rowid, and
 * lists machines for the residual-rate grid. The grid queries join basedata to department and
 * share one builder that appends the depreciable condition, the user's condition and the
 * equipment-number order. machineKeys and machines(keys) let the window read keys first and rows
 * later. save() runs in one transaction: it rereads the stored row, creates or edits it against
 * what the window read, then writes canzhi to each listed machine.
 */
#include "depreciation/DepreciationParameters.h"

#include "core/Database.h"
#include "core/KeyedRows.h"
#include "card/CardStore.h"
#include "core/DateMath.h"
#include "core/Transaction.h"
#include "depreciation/DepreciableCondition.h"
#include "picker/PickerLists.h"

#include <QSqlError>
#include <QSqlRecord>

namespace qorva::ledger {

ParameterRow readParameters(const QSqlDatabase &db, DbError *err)
{
    ParameterRow r;
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT K, zjrq, lastdepreciated FROM parameter ORDER BY rowid LIMIT 1"), {},
                           err);
    // The snapshot starts absent, so an empty table yields exists false and an absent snapshot for
    // save() to compare against.
    r.read.setAbsent(true);
    if (q.next()) {
        r.exists = true;
        // The snapshot holds K, zjrq and lastdepreciated exactly as read, for the later conflict
        // check.
        r.read = RowSnapshot(q.record());
        r.k = q.value(0);
        r.zjrq = q.value(1).toString();
        r.lastdepreciated = q.value(2).toString();
    }
    return r;
}

picker::TermCondition rateCondition()
{
    static const QStringList columns{
        QStringLiteral("EQUIPMENTNO"),         QStringLiteral("EQUIPMENTNAME"),
        QStringLiteral("MODEL"),               QStringLiteral("PATTERN"),
        QStringLiteral("PRODUCEDDATE"),        QStringLiteral("PRODUCEDNATIONALITY"),
        QStringLiteral("PRODUCEDWORKS"),       QStringLiteral("PRODUCEDSN"),
        QStringLiteral("INSTALLEDDATE"),       QStringLiteral("DATEFROM"),
        QStringLiteral("MACHINEQUOTIETY"),     QStringLiteral("ELECTRICQUOTIETY"),
        QStringLiteral("ELECTROMOTORNUMBER"),  QStringLiteral("TOTALPOWER"),
        QStringLiteral("VALUE"),               QStringLiteral("DEPART"),
        QStringLiteral("SORT"),                QStringLiteral("LABEL"),
        QStringLiteral("CHARACTER"),           QStringLiteral("LIFESPAN"),
        QStringLiteral("DEPRECIATEDVALUE"),    QStringLiteral("MONTHDEPRECIATIONVALUE"),
        QStringLiteral("MONTHDEPRECIATIONRATE"), QStringLiteral("NEWQUOTIETY"),
        QStringLiteral("MAINMOTORNUMBER"),     QStringLiteral("MAINMOTORPOWER"),
        QStringLiteral("canzhi"),
    };
    picker::TermRules rules;
    // With trimPickPrefix off, a value picked for a prefix match is matched as picked.
    rules.trimPickPrefix = false;
    return picker::TermCondition(picker::machineTermFields(columns), rules);
}

QStringList DepreciationParameters::departments(DbError *err) const
{
    QStringList names = picker::departmentNames(m_db, err);
    // Drops every empty name; a null and an empty QString compare equal, so both go.
    names.removeAll(QString());
    return names;
}

namespace {

// The implicit join keeps only machines whose BMNM has a department row.
const QString kRateMachines = QStringLiteral("SELECT basedata.EQUIPMENTID, EQUIPMENTNO, EQUIPMENTNAME, MODEL, PATTERN, "
                                             "department.Depart, basedata.canzhi FROM basedata, department "
                                             "WHERE basedata.BMNM = department.bmnm");

SqlStatement rateStatement(const QString &select, const DepreciableCondition &depreciable, const SqlCondition &condition)
{
    SqlStatement s{select, {}};
    if (!depreciable.isEmpty())
        s.append(QStringLiteral(" and ")).append(depreciable.depreciable());
    // The user's condition is parenthesised so an Or inside it cannot bind looser than the
    // surrounding ands. Example: flagged codes plus a condition give select, " and ", the
    // depreciable terms, " and (", the condition, ") ORDER BY EQUIPMENTNO".
    if (!condition.isEmpty())
        s.append(QStringLiteral(" and ")).append(condition.parenthesised());
    return s.append(QStringLiteral(" ORDER BY EQUIPMENTNO"));
}

QList<RateMachine> readRateMachines(const QSqlDatabase &db, const SqlStatement &s, DbError *err)
{
    QList<RateMachine> out;
    QSqlQuery q = sql::run(db, s.sql, s.binds, err);
    while (q.next())
        out << RateMachine{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                           q.value(4).toString(), q.value(5).toString(), q.value(6)};
    return out;
}

} // namespace

QList<RateMachine> DepreciationParameters::machines(const DepreciableCondition &depreciable, const SqlCondition &condition,
                                                    DbError *err) const
{
    return readRateMachines(m_db, rateStatement(kRateMachines, depreciable, condition), err);
}

QList<qint64> DepreciationParameters::machineKeys(const DepreciableCondition &depreciable, const SqlCondition &condition,
                                                  DbError *err, QStringList *numbers) const
{
    // Without numbers only keys are read; with numbers the list is cleared and filled in step with
    // keys, so index i of both names the same machine.
    if (!numbers) {
        const SqlStatement s = rateStatement(
            QStringLiteral("SELECT basedata.EQUIPMENTID FROM basedata, department WHERE basedata.BMNM = department.bmnm"),
            depreciable, condition);
        return readKeys(m_db, s.sql, s.binds, err);
    }
    const SqlStatement s = rateStatement(QStringLiteral("SELECT basedata.EQUIPMENTID, EQUIPMENTNO FROM basedata, department "
                                                        "WHERE basedata.BMNM = department.bmnm"),
                                         depreciable, condition);
    QList<qint64> keys;
    numbers->clear();
    QSqlQuery q = sql::run(m_db, s.sql, s.binds, err);
    while (q.next()) {
        keys << q.value(0).toLongLong();
        *numbers << q.value(1).toString();
    }
    return keys;
}

QList<RateMachine> DepreciationParameters::machines(const QList<qint64> &keys, DbError *err) const
{
    // One placeholder per key and no ORDER BY, so the rows come back in no set order.
    return readRateMachines(
        m_db,
        SqlStatement{kRateMachines + QStringLiteral(" AND basedata.EQUIPMENTID IN (%1)").arg(placeholders(int(keys.size()))),
                     keyBinds(keys)},
        err);
}

DbError DepreciationParameters::save(const Edit &edit, const QList<ListedMachine> &machines, std::optional<double> rate,
                                     QList<FieldConflict> *conflicts, bool *gone) const
{
    // conflicts must not be null; it and gone are reset first so any early return leaves them
    // empty and false.
    conflicts->clear();
    if (gone)
        *gone = false;
    bool passed = false;
    // The start month as stored text, empty when the user did not change the start.
    const QString month = edit.start ? toDotMonth(*edit.start) : QString();
    const DbError result = inTransaction(m_db, [&]() -> DbError {
        DbError e;
        // The row is reread inside the transaction so the existence check and the edit see the
        // same state.
        const ParameterRow stored = readParameters(m_db, &e);
        if (e)
            return e;
        if (!stored.exists && edit.read.exists) {
            // Another program deleted the row the window read: nothing is made in its place.
            return DbError::rowGone();
        } else if (!stored.exists) {
            // First save: a missing K becomes 0, and both months take the start month, or empty
            // text when it was not changed.
            e = sql::exec(m_db, QStringLiteral("INSERT INTO parameter (K, zjrq, lastdepreciated) VALUES (?, ?, ?)"),
                          {edit.k.value_or(0.0), month, month});
        } else {
            // Only what the user changed is written: an asset change moves both months meanwhile.
            RowEdit row(QStringLiteral("parameter"), QStringLiteral("rowid = (SELECT MIN(rowid) FROM parameter)"), {},
                        edit.read.read);
            if (edit.k)
                row.changed(QStringLiteral("K"), QStringLiteral("前方设备加速折旧K值"), *edit.k);
            if (edit.start) {
                // the last period follows the start while no run has depreciated beyond it
                const bool moveLast = stored.lastdepreciated.trimmed().isEmpty() || stored.startEditable();
                QList<std::pair<QString, QVariant>> also;
                if (moveLast)
                    also << std::pair{QStringLiteral("lastdepreciated"), QVariant(month)};
                row.changed(QStringLiteral("zjrq"), QStringLiteral("开始折旧日期"), month, also);
            }
            // applyChecked compares the changed fields with the snapshot the window read; on a
            // conflict nothing is written and success is returned, so no residual rate is written
            // either.
            const RowEdit::Result r = row.applyChecked(m_db);
            if (!r.conflicts.isEmpty()) {
                *conflicts = r.conflicts; // nothing was written
                return {};
            }
            e = r.error;
        }
        // Without a rate the parameter write is the whole save.
        if (e || !rate)
            return e;
        // The machines listed: a key may have gone to a machine added since.
        QSqlQuery q(m_db);
        // The rate is followed by the key and the number as listed; an update that touches no row
        // marks the machine as passed over.
        if (!q.prepare(QStringLiteral("UPDATE basedata SET canzhi = ? WHERE %1").arg(kMachineAsReadWhere)))
            return DbError::fromSql(q.lastError());
        for (const ListedMachine &m : machines) {
            q.bindValue(0, *rate);
            q.bindValue(1, m.id);
            q.bindValue(2, m.number);
            if (!q.exec())
                return DbError::fromSql(q.lastError());
            // Any single machine updating zero rows sets passed, and it never resets.
            passed = passed || q.numRowsAffected() == 0;
        }
        return {};
    });
    // gone reports passed-over machines only when the transaction returned no error.
    if (gone)
        *gone = passed && !result;
    return result;
}

} // namespace qorva::ledger
