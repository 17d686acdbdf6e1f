/*
 * Runs the ledger's monthly depreciation on the basedata and parameter tables, and supplies the
 * queries the amount window shows. run derives the period after the last one depreciated, fills
 * empty money columns with 0, and reads every machine with a depreciable flag computed by the
 * DepreciableCondition. It then recomputes and backs up every machine's values under the last
 * period, writes each depreciable machine's month through depreciateMonth, counts a month for
 * sealed machines, zeroes the monthly amount of excluded machines and advances lastdepreciated.
 * All of these steps share one Transaction, which is committed only when the run reaches its end.
 * totals, amounts, amountKeys and amountRows read the machines that the condition's where clause
 * selects.
 */
#include "depreciation/DepreciationRun.h"

#include "core/Database.h"
#include "core/KeyedRows.h"
#include "core/Transaction.h"
#include "depreciation/DepreciableCondition.h"
#include "depreciation/DepreciationParameters.h"
#include "depreciation/DepreciationRules.h"
#include "shared/Rounding.h"

#include <QSqlError>

#include <vector>

namespace qorva::ledger {

namespace {

// A machine as the run reads it.
struct RunMachine {
    qint64 id = 0;
    QString no;
    QString name;
    DepreciationInput in;
    // Kept as a QVariant so that a Null can be told apart from 0 when deciding whether the net
    // value must be rewritten.
    QVariant storedPure;
    // Read from the eleventh select column, which readMachines adds; only the value 1 counts as
    // depreciable.
    bool depreciable = false;
};

std::optional<double> optionalDouble(const QVariant &v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

std::optional<qint64> optionalWhole(const QVariant &v)
{
    return v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong());
}

// Every machine in number order, each marked when it is depreciable.
std::vector<RunMachine> readMachines(const QSqlDatabase &db, const DepreciableCondition &c, DbError *err)
{
    SqlStatement s{QStringLiteral("SELECT EQUIPMENTID, EQUIPMENTNO, EQUIPMENTNAME, VALUE, PUREVALUE, DEPRECIATEDVALUE, "
                                  "canzhi, LIFESPAN, SORT, LABEL, "),
                   {}};
    // With an empty condition the eleventh column is the constant 1, so every machine reads as
    // depreciable; otherwise the condition's expression is selected as a value for each row.
    if (c.isEmpty())
        s.append(QStringLiteral("1"));
    else
        s.append(c.depreciable().parenthesised());
    s.append(QStringLiteral(" FROM basedata ORDER BY EQUIPMENTNO"));
    std::vector<RunMachine> out;
    QSqlQuery q = sql::run(db, s.sql, s.binds, err);
    while (q.next()) {
        RunMachine m;
        m.id = q.value(0).toLongLong();
        m.no = q.value(1).toString();
        m.name = q.value(2).toString();
        m.in.value = optionalDouble(q.value(3));
        m.storedPure = q.value(4);
        m.in.depreciated = q.value(5).toDouble();
        m.in.canzhi = optionalDouble(q.value(6));
        m.in.lifespan = optionalWhole(q.value(7));
        m.in.sort = q.value(8).toString();
        m.in.label = q.value(9).toString();
        m.depreciable = q.value(10).toInt() == 1;
        out.push_back(std::move(m));
    }
    return out;
}

// COALESCE keeps any value already present, so only the empty ones among the three columns become
// 0; the WHERE limits the write to rows that have at least one empty column.
const QString kFillEmpty = QStringLiteral(
    "UPDATE basedata SET VALUE = COALESCE(VALUE, 0), PUREVALUE = COALESCE(PUREVALUE, 0), "
    "DEPRECIATEDVALUE = COALESCE(DEPRECIATEDVALUE, 0) "
    "WHERE VALUE IS NULL OR PUREVALUE IS NULL OR DEPRECIATEDVALUE IS NULL");

// The only bind is the backup key. Rows are keyed on (zjrq, equipmentid), so a second run backed
// up under the same period overwrites that period's rows instead of adding new ones.
const QString kBackup = QStringLiteral(
    "INSERT INTO huifu_zhejiu (zjrq, equipmentid, jingzhi, yizje, yuezje, xdxs, dqfc) "
    "SELECT ?, EQUIPMENTID, PUREVALUE, DEPRECIATEDVALUE, MONTHDEPRECIATIONVALUE, NEWQUOTIETY, SEALEDNOW "
    "FROM basedata WHERE true ON CONFLICT (zjrq, equipmentid) DO UPDATE SET jingzhi = excluded.jingzhi, "
    "yizje = excluded.yizje, yuezje = excluded.yuezje, xdxs = excluded.xdxs, dqfc = excluded.dqfc");

} // namespace

DbError DepreciationRun::fillEmptyValues() const { return sql::exec(m_db, kFillEmpty); }

DepreciationTotals DepreciationRun::totals(const DepreciableCondition &depreciable, DbError *err) const
{
    SqlStatement s{QStringLiteral("SELECT sum(VALUE), sum(PUREVALUE), sum(DEPRECIATEDVALUE), "
                                  "sum(MONTHDEPRECIATIONVALUE), count(*) FROM basedata"),
                   {}};
    s.append(depreciable.where());
    DepreciationTotals t;
    QSqlQuery q = sql::run(m_db, s.sql, s.binds, err);
    // If the query yields no row, t keeps its defaults: null sums and 0 machines.
    if (q.next())
        t = DepreciationTotals{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4).toLongLong()};
    return t;
}

QList<AmountRow> DepreciationRun::amounts(const DepreciableCondition &depreciable, DbError *err) const
{
    SqlStatement s{QStringLiteral("SELECT EQUIPMENTNO, EQUIPMENTNAME, MODEL, VALUE, PUREVALUE, MONTHDEPRECIATIONVALUE, "
                                  "DEPRECIATEDVALUE FROM basedata"),
                   {}};
    s.append(depreciable.where()).append(QStringLiteral(" ORDER BY EQUIPMENTNO"));
    QList<AmountRow> out;
    QSqlQuery q = sql::run(m_db, s.sql, s.binds, err);
    while (q.next())
        out << AmountRow{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3),
                         q.value(4), q.value(5), q.value(6)};
    return out;
}

QList<qint64> DepreciationRun::amountKeys(const DepreciableCondition &depreciable, DbError *err) const
{
    SqlStatement s{QStringLiteral("SELECT EQUIPMENTID FROM basedata"), {}};
    // Same filter and order as amounts, but only the keys, so a lazy model can fetch the row
    // contents later through amountRows.
    s.append(depreciable.where()).append(QStringLiteral(" ORDER BY EQUIPMENTNO"));
    return readKeys(m_db, s.sql, s.binds, err);
}

QList<QVariantList> DepreciationRun::amountRows(const QList<qint64> &keys, DbError *err) const
{
    // The IN list gets one placeholder per key, bound from keyBinds(keys). There is no ORDER BY,
    // so callers match each returned row to its key through EQUIPMENTID in the first column.
    return sql::readRows(m_db,
                         QStringLiteral("SELECT EQUIPMENTID, EQUIPMENTNO, EQUIPMENTNAME, MODEL, VALUE, PUREVALUE, "
                                        "MONTHDEPRECIATIONVALUE, DEPRECIATEDVALUE FROM basedata WHERE EQUIPMENTID IN (%1)")
                             .arg(placeholders(int(keys.size()))),
                         keyBinds(keys), err);
}

DbError DepreciationRun::run(const QString &expectedPeriod, RunOutcome *outcome, QString *refusal,
                             const RunProgress &progress) const
{
    RunOutcome done;
    // A refusal returns an empty DbError: no error, and done.ran stays false, so nothing is
    // committed and the text reaches only `refusal`.
    auto refuse = [refusal](const QString &text) {
        if (refusal)
            *refusal = text;
        return DbError{};
    };
    // Everything below is one transaction: it is committed only once the period has moved, so a
    // failure, or a process ended half way, leaves the ledger as it was.
    Transaction t(m_db);
    if (!t.ok())
        return t.error();
    // The steps run inside a lambda so that every early return comes back to the single commit
    // decision below.
    const DbError result = [&]() -> DbError {
        DbError e;
        const ParameterRow parameters = readParameters(m_db, &e);
        if (e)
            return e;
        if (!parameters.exists)
            return refuse(kNoParameters);
        // Example: a stored "2003.9" gives period "2003.10" and backupKey "2003.09"; an unreadable
        // one makes both empty.
        done.period = periodAfter(parameters.lastdepreciated);
        done.backupKey = periodKey(parameters.lastdepreciated);
        if (done.period.isEmpty())
            return refuse(kInvalidCallMessage);
        // An empty expectedPeriod skips this check. Otherwise a window still showing an older
        // period is refused once another run has moved lastdepreciated.
        if (!expectedPeriod.isEmpty() && expectedPeriod != done.period)
            return refuse(kPeriodMoved);
        const float k = depreciationFactor(parameters.k);

        const DepreciableCondition condition = DepreciableCondition::read(m_db, &e);
        // The assignment in the condition runs kFillEmpty only when reading the condition
        // succeeded. Filling first means the three money columns hold no Null when the machines
        // are read.
        if (e || (e = sql::exec(m_db, kFillEmpty)))
            return e;
        std::vector<RunMachine> machines = readMachines(m_db, condition, &e);
        if (e)
            return e;
        // Returning no error with ran false also rolls back the zeros just filled in.
        if (std::none_of(machines.begin(), machines.end(), [](const RunMachine &m) { return m.depreciable; }))
            return DbError{}; // nothing to depreciate: nothing is kept

        // The backup pass: the net values recomputed, then every machine's values kept under the
        // last period.
        QSqlQuery pure(m_db);
        if (!pure.prepare(QStringLiteral("UPDATE basedata SET PUREVALUE = ? WHERE EQUIPMENTID = ?")))
            return DbError::fromSql(pure.lastError());
        for (RunMachine &m : machines) {
            if (progress)
                progress(RunPhase::Backup, m.no, m.name);
            // Example: value 120000 and accumulated 54000 give 66000. This recomputed value, not
            // the stored PUREVALUE, is what the depreciation pass starts from.
            m.in.pure = recomputedNetValue(m.in.value.value_or(0.0), m.in.depreciated);
            // Only rows whose stored net value is Null or differs from the recomputed one are
            // written.
            if (m.storedPure.isNull() || m.storedPure.toDouble() != m.in.pure) {
                pure.bindValue(0, m.in.pure);
                pure.bindValue(1, m.id);
                if (!pure.exec())
                    return DbError::fromSql(pure.lastError());
            }
        }
        // The backup comes after the net values are rewritten, so it keeps the recomputed ones,
        // and before the depreciation pass, so it keeps the values from before this month.
        if ((e = sql::exec(m_db, kBackup, {done.backupKey})))
            return e;

        // The depreciation pass.
        QSqlQuery write(m_db);
        if (!write.prepare(QStringLiteral("UPDATE basedata SET PUREVALUE = ?, DEPRECIATEDVALUE = ?, NEWQUOTIETY = ?, "
                                          "MONTHDEPRECIATIONRATE = ?, MONTHDEPRECIATIONVALUE = ? WHERE EQUIPMENTID = ?")))
            return DbError::fromSql(write.lastError());
        // m.in.pure here is the value set in the backup pass. A machine that depreciateMonth
        // rejects, because it has no life or no value, is skipped without being counted.
        for (const RunMachine &m : machines) {
            if (!m.depreciable)
                continue;
            if (progress)
                progress(RunPhase::Depreciation, m.no, m.name);
            const std::optional<MonthDepreciation> d = depreciateMonth(m.in, k);
            if (!d)
                continue;
            write.bindValue(0, d->pure);
            write.bindValue(1, d->depreciated);
            write.bindValue(2, d->newness);
            write.bindValue(3, d->rate);
            write.bindValue(4, d->monthly);
            write.bindValue(5, m.id);
            if (!write.exec())
                return DbError::fromSql(write.lastError());
            ++done.depreciated;
        }

        // Sealed machines count one more month, depreciable or not.
        if ((e = sql::exec(m_db, QStringLiteral("UPDATE basedata SET SEALEDNOW = COALESCE(SEALEDNOW, 0) + 1 "
                                                "WHERE LABEL LIKE '3%'"))))
            return e;
        // With an empty condition every machine is depreciable and none needs zeroing. Otherwise
        // the machines kept out get a monthly amount of 0, so they do not keep the amount of an
        // earlier month.
        if (!condition.isEmpty()) {
            const SqlCondition excluded = condition.excluded();
            if ((e = sql::exec(m_db, QStringLiteral("UPDATE basedata SET MONTHDEPRECIATIONVALUE = 0 WHERE ") + excluded.sql,
                               excluded.binds)))
                return e;
        }
        // Only the parameter row with the lowest rowid is moved to the new period.
        if ((e = sql::exec(m_db,
                           QStringLiteral("UPDATE parameter SET lastdepreciated = ? WHERE rowid = "
                                          "(SELECT MIN(rowid) FROM parameter)"),
                           {done.period})))
            return e;
        done.ran = true;
        return DbError{};
    }();
    DbError e = result;
    // Refusals and the nothing-to-depreciate case reach here with no error and ran false, so no
    // commit happens.
    if (!e && done.ran)
        e = t.commit();
    // A failed commit turns ran back to false, so the outcome reports a month only when it was
    // actually kept.
    done.ran = done.ran && !e;
    if (outcome)
        *outcome = done;
    return e; // the transaction's destructor rolls back whatever was not committed
}

} // namespace qorva::ledger
