/*
 * Reads and writes the asset value changes. One valuechange row per slot holds the change month
 * and reason. Each machine's basedata row holds the slot's own value columns, named by the
 * ChangeSlot and spliced into the SQL as quoted identifiers. Edits go through RowEdit with a
 * snapshot of what was read, so fields changed elsewhere come back as conflicts. Each edit runs in
 * one transaction. The month is stored as "year.month" without padding, parsed back by
 * changeMonth, and shown either as "年…月" or as the zero-padded "yyyy.MM" period that write()
 * stores in the parameter row.
 */
#include "depreciation/AssetChanges.h"

#include "core/Database.h"
#include "core/KeyedRows.h"
#include "core/Transaction.h"
#include "card/CardStore.h"
#include "freereport/FreeReports.h"

#include <QHash>
#include <QSqlError>
#include <QSqlRecord>

namespace qorva::ledger {

namespace {

// Wraps a slot column name in double quotes so it can stand as an SQL identifier. The name is
// interpolated into the statement, not bound.
QString col(const char *name) { return QStringLiteral("\"%1\"").arg(QLatin1String(name)); }

} // namespace

QString changeMonthText(const QDate &month)
{
    // The month is not zero-padded, so the third month gives "<year>.3". An invalid date gives an
    // empty text.
    return month.isValid() ? QStringLiteral("%1.%2").arg(month.year()).arg(month.month()) : QString();
}

QDate changeMonth(const QString &changeDate)
{
    const QString t = changeDate.trimmed();
    // Needs at least six characters with the dot at index 4: four year digits, the dot, then the
    // month from index 5 to the end. A month such as 13 passes toInt but makes d invalid, so the
    // result is invalid either way.
    if (t.size() < 6 || t.at(4) != QLatin1Char('.'))
        return {};
    bool y = false, m = false;
    const int year = t.left(4).toInt(&y);
    const int month = t.mid(5).toInt(&m);
    const QDate d(year, month, 1);
    return y && m ? d : QDate();
}

QString changeMonthDisplay(const QString &changeDate)
{
    const QDate d = changeMonth(changeDate);
    return d.isValid() ? QStringLiteral("%1年%2月").arg(d.year()).arg(d.month()) : QString();
}

QString changeMonthPeriod(const QString &changeDate)
{
    const QDate d = changeMonth(changeDate);
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM")) : QString();
}

bool AssetChanges::hasParameters(DbError *err) const
{
    // True only when parameter holds at least one row. An empty table yields an invalid value.
    return sql::scalar(m_db, QStringLiteral("SELECT 1 FROM parameter LIMIT 1"), {}, err).isValid();
}

ChangeRecord AssetChanges::select(const ChangeSlot &slot, DbError *err, RowSnapshot *read) const
{
    const QString name = QString::fromUtf8(slot.name);
    ChangeRecord r{name, {}, {}};
    // The snapshot is preset with both fields empty, so a row this call inserts counts as read
    // with no date and no reason.
    if (read) {
        read->clear();
        read->set(QStringLiteral("changedate"), {});
        read->set(QStringLiteral("changereason"), {});
    }
    const DbError e = inTransaction(m_db, [&]() -> DbError {
        DbError x;
        QSqlQuery q = sql::run(m_db,
                               QStringLiteral("SELECT changedate, changereason FROM valuechange WHERE changename = ? "
                                              "ORDER BY rowid LIMIT 1"),
                               {name}, &x);
        if (x)
            return x;
        if (q.next()) {
            r.date = q.value(0).toString();
            r.reason = q.value(1).toString();
            if (read)
                *read = RowSnapshot(q.record());
            return {};
        }
        // The SELECT's result is released before the INSERT on the same connection. Inserting the
        // empty row makes a later save find a row to update.
        q.finish();
        return sql::exec(m_db, QStringLiteral("INSERT INTO valuechange (changename) VALUES (?)"), {name});
    });
    // err is written even on success, clearing any earlier error.
    if (err)
        *err = e;
    return r;
}

DbError AssetChanges::save(const ChangeSlot &slot, const RowSnapshot &read, const std::optional<QDate> &month,
                          const std::optional<QString> &reason, QList<FieldConflict> *conflicts) const
{
    // Targets the same first row by rowid that select() reads.
    RowEdit edit(QStringLiteral("valuechange"),
                 QStringLiteral("rowid = (SELECT rowid FROM valuechange WHERE changename = ? ORDER BY rowid LIMIT 1)"),
                 {QString::fromUtf8(slot.name)}, read);
    // Only the values the caller passed are marked changed. The month is stored as changeMonthText
    // and the reason is trimmed.
    if (month)
        edit.changed(QStringLiteral("changedate"), QStringLiteral("变更日期"), changeMonthText(*month));
    if (reason)
        edit.changed(QStringLiteral("changereason"), QStringLiteral("变更原因"), reason->trimmed());
    return inTransaction(m_db, [&]() -> DbError {
        const RowEdit::Result r = edit.applyChecked(m_db);
        *conflicts = r.conflicts;
        return r.error;
    });
}

QList<SlotRow> AssetChanges::rows(const ChangeSlot &slot, DbError *err) const
{
    QList<SlotRow> out;
    QSqlQuery q = sql::run(m_db,
                           QStringLiteral("SELECT EQUIPMENTID, EQUIPMENTNO, EQUIPMENTNAME, VALUE, PUREVALUE, %1, %2 FROM "
                                          "basedata ORDER BY EQUIPMENTID")
                               .arg(col(slot.value), col(slot.pure)),
                           {}, err);
    // Values stay as QVariant so a Null remains distinct from zero. A failing query yields an
    // empty list.
    while (q.next())
        out << SlotRow{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3),
                       q.value(4), q.value(5), q.value(6)};
    return out;
}

RowSnapshot AssetChanges::slotSnapshot(const ChangeSlot &slot, const SlotRow &row)
{
    RowSnapshot s;
    // The snapshot is keyed by the slot's own column names, matching the fields setSlotValue
    // writes.
    s.set(QLatin1String(slot.value), row.slotValue);
    s.set(QLatin1String(slot.pure), row.slotPure);
    return s;
}

DbError AssetChanges::setSlotValue(const ChangeSlot &slot, qint64 id, const QString &number, bool pure, double v,
                                   const RowSnapshot &read, QList<FieldConflict> *conflicts) const
{
    RowEdit edit(machineAsRead(id, number), read);
    // pure chooses which of the slot's two columns is written, labelled with that column's header.
    edit.field(QLatin1String(pure ? slot.pure : slot.value), QString::fromUtf8(pure ? slot.pureHeader : slot.valueHeader), v);
    return inTransaction(m_db, [&]() -> DbError {
        const RowEdit::Result r = edit.apply(m_db);
        *conflicts = r.conflicts;
        return r.error;
    });
}

DbError AssetChanges::fill(const ChangeSlot &slot, QList<SlotRow> &rows, bool *gone) const
{
    // The machine read: its key may have gone to a machine added since. While its values are
    // still those the grid read, the slot takes them and the grid's row holds what was written;
    // a machine another program changed meanwhile is written too and read back.
    const QString write = QStringLiteral("UPDATE basedata SET %1 = VALUE, %2 = PUREVALUE WHERE %3")
                              .arg(col(slot.value), col(slot.pure), kMachineAsReadWhere);
    // The null-safe IS comparisons let a Null value read by the grid match a Null in the file.
    // Bindings 0 and 1 fill the machine condition and bindings 2 and 3 fill the values.
    const QString asRead = write + QStringLiteral(" AND VALUE IS ? AND PUREVALUE IS ?");
    // Work is done on a copy, so the caller's rows stay as they were when the transaction fails.
    QList<SlotRow> written = rows;
    QHash<qint64, int> changed; // key -> its row, of the machines whose values were changed meanwhile
    bool passed = false;
    const DbError e = inTransaction(m_db, [&]() -> DbError {
        QSqlQuery q(m_db);
        if (!q.prepare(asRead))
            return DbError::fromSql(q.lastError());
        QSqlQuery other(m_db); // prepared when first needed
        bool otherPrepared = false;
        for (int i = 0; i < written.size(); ++i) {
            SlotRow &r = written[i];
            q.bindValue(0, r.id);
            q.bindValue(1, r.no);
            q.bindValue(2, r.value);
            q.bindValue(3, r.pure);
            if (!q.exec())
                return DbError::fromSql(q.lastError());
            if (q.numRowsAffected() > 0) {
                r.slotValue = r.value;
                r.slotPure = r.pure;
                continue;
            }
            // The unconditional update is prepared only once a machine first fails the as-read
            // match.
            if (!otherPrepared && !(otherPrepared = other.prepare(write)))
                return DbError::fromSql(other.lastError());
            other.bindValue(0, r.id);
            other.bindValue(1, r.no);
            if (!other.exec())
                return DbError::fromSql(other.lastError());
            // A row that is still found has had its values changed elsewhere and is read back. One
            // not found at all was deleted or renumbered and is passed over.
            if (other.numRowsAffected() > 0)
                changed.insert(r.id, i);
            else
                passed = true;
        }
        if (changed.isEmpty())
            return {};
        // Example: the grid read VALUE 100, the file now holds 120. The first update matches
        // nothing, the second copies 120, and this read sets both value and slotValue of the grid
        // row to 120.
        const QList<qint64> keys = changed.keys();
        DbError x;
        QSqlQuery back = sql::run(m_db,
                                  QStringLiteral("SELECT EQUIPMENTID, VALUE, PUREVALUE FROM basedata WHERE EQUIPMENTID IN (%1)")
                                      .arg(placeholders(int(keys.size()))),
                                  keyBinds(keys), &x);
        while (back.next()) {
            SlotRow &r = written[changed.value(back.value(0).toLongLong())];
            r.value = r.slotValue = back.value(1);
            r.pure = r.slotPure = back.value(2);
        }
        return x;
    });
    if (!e)
        rows = std::move(written);
    // gone is reported only when the whole transaction succeeded.
    if (gone)
        *gone = passed && !e;
    return e;
}

DbError AssetChanges::write(const ChangeSlot &slot, QString *refusal, const std::function<void(WritePhase)> &progress) const
{
    auto phase = [&progress](WritePhase p) {
        if (progress)
            progress(p);
    };
    const QString v = col(slot.value);
    const QString p = col(slot.pure);
    return inTransaction(m_db, [&]() -> DbError {
        // The change's month as the file holds it when the write begins.
        DbError e;
        const QString date = sql::scalar(m_db,
                                         QStringLiteral("SELECT changedate FROM valuechange WHERE changename = ? ORDER BY "
                                                        "rowid LIMIT 1"),
                                         {QString::fromUtf8(slot.name)}, &e)
                                 .toString();
        if (e)
            return e;
        const QString period = changeMonthPeriod(date);
        // Without a parseable change month, the refusal is set and nothing is written, yet no
        // error is returned.
        if (period.isEmpty()) {
            if (refusal)
                *refusal = kChangeNotSaved;
            return {};
        }
        // an empty slot value keeps the current one
        if (DbError x = sql::exec(m_db, QStringLiteral("UPDATE basedata SET VALUE = COALESCE(%1, VALUE), PUREVALUE = "
                                                       "COALESCE(%2, PUREVALUE) WHERE %1 IS NOT NULL OR %2 IS NOT NULL")
                                            .arg(v, p)))
            return x;
        phase(WritePhase::Depreciation);
        // SQL arithmetic makes the result Null when either operand is Null.
        if (DbError x = sql::exec(m_db, QStringLiteral("UPDATE basedata SET DEPRECIATEDVALUE = VALUE - PUREVALUE")))
            return x;
        phase(WritePhase::Newness);
        // The factor 1.0 forces a real division, so 30/40 gives 0.75 rather than 0. Rows with a
        // Null VALUE, or a zero VALUE with a non-Null PUREVALUE, are left unchanged, so no
        // division by zero occurs. A Null PUREVALUE gives 0.
        if (DbError x = sql::exec(m_db, QStringLiteral("UPDATE basedata SET NEWQUOTIETY = CASE WHEN PUREVALUE IS NULL THEN 0 "
                                                       "ELSE PUREVALUE * 1.0 / VALUE END WHERE VALUE IS NOT NULL AND "
                                                       "(PUREVALUE IS NULL OR VALUE <> 0)")))
            return x;
        phase(WritePhase::Periods);
        // Both period columns of the first parameter row take the zero-padded month.
        return sql::exec(m_db,
                         QStringLiteral("UPDATE parameter SET lastdepreciated = ?, zjrq = ? WHERE rowid = "
                                        "(SELECT MIN(rowid) FROM parameter)"),
                         {period, period});
    });
}

QStringList AssetChanges::ensureReport(DbError *err) const
{
    const FreeReports reports(m_db);
    DbError e = reports.keep(assetChangeReport());
    // When keeping the report fails, the names are not read and the list is empty.
    const QStringList names = e ? QStringList() : reports.names(&e);
    if (err)
        *err = e;
    return names;
}

} // namespace qorva::ledger
