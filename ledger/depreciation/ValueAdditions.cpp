/*
 * Adds value to machines, corrects additions and accumulated depreciation, applies the one-time
 * charge, and builds the queries for the addition print. The free functions hold the arithmetic
 * and change no row. The ValueAdditions methods read a machine's money inside a transaction, check
 * that the machine still has the number the window listed, pass the money through one of those
 * functions and write back only the columns it changes. An addition is stored in two places: a
 * deptable row, and the VALUE and PUREVALUE it moves in basedata.
 */
#include "depreciation/ValueAdditions.h"

#include "core/Database.h"
#include "core/KeyedRows.h"
#include "core/Numbers.h"
#include "core/Transaction.h"
#include "card/CardStore.h"
#include "shared/NumberSearch.h"
#include "shared/Rounding.h"

#include <QRegularExpression>

namespace qorva::ledger {

namespace {

// Every stored amount goes through this, so values keep two places, as in the round_to_digits
// call.
double cents(double v) { return round_to_digits(v, 2); }

// Ends inside the WHERE clause, so callers append " AND …" or " ORDER BY …". GLOB is
// case-sensitive and '[1-3]*' tests only the first character, so a LABEL of "12" is excluded while
// "4" or "" is kept.
const QString kOffered =
    QStringLiteral("SELECT EQUIPMENTID, EQUIPMENTNO, EQUIPMENTNAME FROM basedata WHERE (LABEL IS NULL OR LABEL NOT GLOB '[1-3]*')");

// An inner join, so a machine without additions gives no print rows; callers extend it with " AND
// …".
const QString kPrint = QStringLiteral("SELECT EQUIPMENTNO, EQUIPMENTNAME, MODEL, adddate, addvalue, equipmentmemo FROM "
                                      "basedata, deptable WHERE basedata.EQUIPMENTID = deptable.equipmentid");

} // namespace

// Example: value 1000, depreciated 300, amount 200, replaced 50 gives value 1150 and pure 850. The
// net value is worked out from the new value, and monthly is left untouched.
MachineMoney addToValue(MachineMoney m, double amount, double replaced)
{
    m.value = cents(m.value + amount - replaced);
    m.pure = cents(m.value - m.depreciated);
    return m;
}

// Example: value 1000, rate 5, pure 400, monthly 10 gives residual 50, depreciated 950, monthly
// 400 + 10 − 50 = 360 and pure 50; value stays.
MachineMoney chargeAtOnce(MachineMoney m, double rate)
{
    const double residual = cents(m.value * rate / 100);
    // Every right-hand side reads the copy taken before the charge, so the order of the three
    // assignments can change without changing the result.
    const MachineMoney before = m;
    m.depreciated = before.value - residual;
    m.monthly = before.pure + before.monthly - residual;
    m.pure = residual;
    return m;
}

// Example: value 1000 and depreciated 333.333 give depreciated 333.33 and pure 666.67; value and
// monthly stay.
MachineMoney correctDepreciation(MachineMoney m, double depreciated)
{
    const double d = cents(depreciated);
    m.depreciated = d;
    m.pure = cents(m.value - d);
    return m;
}

std::optional<double> typedAmount(const QString &text)
{
    // Takes only the leading digits with an optional fraction, after any leading blanks. "12.5kg"
    // reads as 12.5, while "abc" or "-5" match nothing and give 0, because a sign is not part of
    // the pattern.
    static const QRegularExpression leading(QStringLiteral("^\\s*[0-9]*(\\.[0-9]*)?"));
    const QString head = leading.match(text).captured(0).trimmed();
    if (head.isEmpty() || head == QLatin1String("."))
        return 0.0;
    // The 0 … kMaxFigure range is the only way nullopt can come back from here; an empty head
    // returned 0 before this point.
    const std::optional<double> v = num::parseNumber(head, 0, num::kMaxFigure);
    if (!v)
        return std::nullopt;
    return cents(*v);
}

QList<OfferedMachine> ValueAdditions::offered(DbError *err) const
{
    QList<OfferedMachine> out;
    QSqlQuery q = sql::run(m_db, kOffered + QStringLiteral(" ORDER BY EQUIPMENTNO"), {}, err);
    while (q.next())
        out << OfferedMachine{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
    return out;
}

// Uses the same filter and order as kOffered, so these keys line up with offered() without keys.
QList<qint64> ValueAdditions::offeredKeys(DbError *err) const
{
    return readKeys(m_db,
                    QStringLiteral("SELECT EQUIPMENTID FROM basedata WHERE (LABEL IS NULL OR LABEL NOT GLOB '[1-3]*') "
                                   "ORDER BY EQUIPMENTNO"),
                    {}, err);
}

// This query has no ORDER BY; callers that need number order keep the order of offeredKeys
// themselves.
QList<OfferedMachine> ValueAdditions::offered(const QList<qint64> &keys, DbError *err) const
{
    QList<OfferedMachine> out;
    QSqlQuery q = sql::run(m_db, kOffered + QStringLiteral(" AND EQUIPMENTID IN (%1)").arg(placeholders(int(keys.size()))),
                           keyBinds(keys), err);
    while (q.next())
        out << OfferedMachine{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
    return out;
}

std::optional<qint64> ValueAdditions::find(const QString &text, DbError *err) const
{
    // Gives the first offered machine in number order whose number begins with the text; machines
    // outside the filter are never found.
    SqlStatement s{kOffered + QStringLiteral(" AND "), {}};
    s.append(numberBeginsWith(text)).append(QStringLiteral(" ORDER BY EQUIPMENTNO LIMIT 1"));
    return firstKey(m_db, s, err);
}

// nullopt means there is no basedata row for the key, not that an error happened; the error goes
// through `err`.
std::optional<MachineMoney> ValueAdditions::money(qint64 id, DbError *err) const
{
    QSqlQuery q = sql::run(m_db,
                           QStringLiteral("SELECT VALUE, PUREVALUE, DEPRECIATEDVALUE, MONTHDEPRECIATIONVALUE FROM basedata "
                                          "WHERE EQUIPMENTID = ?"),
                           {id}, err);
    if (!q.next())
        return std::nullopt;
    return MachineMoney{q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
}

// Ordering by rowid after adddate keeps additions of the same month in the order they were saved.
QList<Addition> ValueAdditions::additions(qint64 id, DbError *err) const
{
    QList<Addition> out;
    QSqlQuery q = sql::run(m_db,
                           QStringLiteral("SELECT rowid, adddate, addvalue, equipmentmemo FROM deptable WHERE equipmentid = ? "
                                          "ORDER BY adddate, rowid"),
                           {id}, err);
    while (q.next())
        out << Addition{q.value(0).toLongLong(), q.value(1).toString(), q.value(2), q.value(3).toString()};
    return out;
}

DbError ValueAdditions::writeMoney(qint64 id, const MachineMoney &m) const
{
    return sql::exec(m_db,
                     QStringLiteral("UPDATE basedata SET PUREVALUE = ?, DEPRECIATEDVALUE = ?, MONTHDEPRECIATIONVALUE = ? "
                                    "WHERE EQUIPMENTID = ?"),
                     {m.pure, m.depreciated, m.monthly, id});
}

DbError ValueAdditions::saveAddition(qint64 id, const QString &number, const QString &month, double amount,
                                     const QString &memo, qint64 *saved) const
{
    // The money is read inside the transaction, so the addition moves VALUE as it is stored at the
    // moment of the write, not as the window showed it.
    return inTransaction(m_db, [&]() -> DbError {
        // another program deleted or renumbered the machine meanwhile: nothing is added
        DbError e = machineAsRead(id, number).stillThere(m_db);
        if (e)
            return e;
        const std::optional<MachineMoney> m = money(id, &e);
        if (e)
            return e;
        if (!m)
            return DbError::rowGone();
        // Only the two columns the addition changes are written.
        const MachineMoney after = addToValue(*m, amount);
        // VALUE and PUREVALUE are updated before the deptable row is inserted, and both happen in
        // the same transaction.
        if ((e = sql::exec(m_db, QStringLiteral("UPDATE basedata SET VALUE = ?, PUREVALUE = ? WHERE EQUIPMENTID = ?"),
                           {after.value, after.pure, id})))
            return e;
        QSqlQuery q = sql::run(m_db,
                               QStringLiteral("INSERT INTO deptable (equipmentid, adddate, addvalue, equipmentmemo) "
                                              "VALUES (?, ?, ?, ?)"),
                               {id, month, amount, memo}, &e);
        if (saved)
            *saved = q.lastInsertId().toLongLong();
        return e;
    });
}

// The baseline RowEdit compares against: a field changed in the file since this snapshot is a
// conflict.
RowSnapshot ValueAdditions::snapshot(const Addition &a)
{
    RowSnapshot s;
    s.set(QStringLiteral("adddate"), a.month);
    s.set(QStringLiteral("addvalue"), a.amount);
    s.set(QStringLiteral("equipmentmemo"), a.memo);
    return s;
}

DbError ValueAdditions::correctAddition(qint64 id, const QString &number, qint64 rowid, const RowSnapshot &read,
                                        const Correction &change, QList<FieldConflict> *conflicts) const
{
    // The addition read: a rowid is given again once the newest row is deleted.
    RowEdit edit(QStringLiteral("deptable"), QStringLiteral("rowid = ? AND equipmentid = ?"), {rowid, id}, read);
    // The month counts as read even when it is not being changed, so the edit applies only while
    // the row still holds the month the window showed.
    edit.asRead(QStringLiteral("adddate"));
    if (change.month)
        edit.changed(QStringLiteral("adddate"), QStringLiteral("增值日期"), *change.month);
    if (change.amount)
        edit.changed(QStringLiteral("addvalue"), QStringLiteral("本次增值"), *change.amount);
    if (change.memo)
        edit.changed(QStringLiteral("equipmentmemo"), QStringLiteral("增值原因"), *change.memo);
    // Only a changed amount moves basedata; a correction of month or memo alone stops once the
    // deptable row is written.
    const bool newAmount = edit.columns().contains(QStringLiteral("addvalue"));
    return inTransaction(m_db, [&]() -> DbError {
        // Nothing is corrected for a machine another program deleted or renumbered meanwhile.
        if (DbError x = machineAsRead(id, number).stillThere(m_db))
            return x;
        DbError e;
        // The amount it replaces as stored, others' corrections included.
        const double replaced =
            sql::scalar(m_db, QStringLiteral("SELECT addvalue FROM deptable WHERE rowid = ?"), {rowid}, &e).toDouble();
        if (e)
            return e;
        const RowEdit::Result r = edit.applyChecked(m_db);
        *conflicts = r.conflicts;
        // A conflict or an error leaves basedata untouched, and the conflicts are already handed
        // back through `conflicts`.
        if (r.error || !r.conflicts.isEmpty() || !newAmount)
            return r.error;
        const std::optional<MachineMoney> m = money(id, &e);
        if (e || !m)
            return e;
        // Only the two columns the addition changes are written.
        const MachineMoney after = addToValue(*m, *change.amount, replaced);
        return sql::exec(m_db, QStringLiteral("UPDATE basedata SET VALUE = ?, PUREVALUE = ? WHERE EQUIPMENTID = ?"),
                         {after.value, after.pure, id});
    });
}

bool ValueAdditions::chargeAtOnce(qint64 id, const QString &number, DbError *err) const
{
    bool parameters = false;
    const DbError e = inTransaction(m_db, [&]() -> DbError {
        DbError x;
        // The rate comes from the first parameter row. With no such row the lambda returns no
        // error and `parameters` stays false, so nothing is written.
        QSqlQuery q = sql::run(m_db, QStringLiteral("SELECT canzhi FROM parameter ORDER BY rowid LIMIT 1"), {}, &x);
        if (x || !q.next())
            return x;
        parameters = true;
        const double rate = q.value(0).toDouble();
        // The parameter query is closed before the machine is checked and written in the same
        // transaction.
        q.finish();
        if ((x = machineAsRead(id, number).stillThere(m_db)))
            return x;
        const std::optional<MachineMoney> m = money(id, &x);
        if (x)
            return x;
        if (!m)
            return DbError::rowGone();
        return writeMoney(id, ledger::chargeAtOnce(*m, rate));
    });
    if (err)
        *err = e;
    // true once the rate was read, even when a later step failed; the failure is in `err`.
    return parameters;
}

DbError ValueAdditions::correctDepreciation(qint64 id, const QString &number, double depreciated) const
{
    return inTransaction(m_db, [&]() -> DbError {
        DbError e = machineAsRead(id, number).stillThere(m_db);
        if (e)
            return e;
        const std::optional<MachineMoney> m = money(id, &e);
        if (e)
            return e;
        if (!m)
            return DbError::rowGone();
        return writeMoney(id, ledger::correctDepreciation(*m, depreciated));
    });
}

SqlStatement machineAdditionsStatement(qint64 id)
{
    return SqlStatement{kPrint + QStringLiteral(" AND deptable.equipmentid = ? ORDER BY adddate"), {id}};
}

SqlStatement additionsInMonthsStatement(const QString &start, const QString &end)
{
    SqlStatement s{kPrint, {}};
    // A bound that is blank after trimming adds no condition. With months written as yyyy.mm, text
    // order matches month order, so >= and <= select a range of months.
    const bool from = !start.trimmed().isEmpty();
    const bool to = !end.trimmed().isEmpty();
    if (from)
        s.append(QStringLiteral(" AND deptable.adddate >= ?"), {start});
    if (to)
        s.append(QStringLiteral(" AND deptable.adddate <= ?"), {end});
    s.append(QStringLiteral(" ORDER BY EQUIPMENTNO, adddate"));
    return s;
}

} // namespace qorva::ledger
