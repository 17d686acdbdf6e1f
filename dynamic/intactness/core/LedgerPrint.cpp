/*
 * Builds the SQL condition for a ledger's month rows in one year and runs queries over it.
 * countLedger and ledgerRowCount count rows, ledgerDepartments lists departments, and fillLedger
 * rewrites the print table wh_tz_temp2. fillLedger folds the month rows into one Line per machine
 * with twelve month slots, then replaces the table's content inside one transaction. rangeRefusal
 * checks an entered number range against the smallest and largest numbers from countLedger.
 * ledgerState and ledgerMark turn the stored intactness, state and label codes into the marks
 * printed in each month cell.
 */
#include "intactness/core/LedgerPrint.h"

#include "intactness/core/LedgerStore.h"

#include "core/Database.h"
#include "core/Transaction.h"
#include "reports/core/NoticeQueries.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVector>

using namespace qorva;

namespace tarvel {

namespace {

// The rows of the ledger in the year: the join of months and machine rows, the year, the
// ledger's condition and, for "不完好设备台帐", the rows not intact.
// With `machines` the machine's current row in BASEDATA is joined (a machine no longer there drops out).
SqlCondition ledgerRows(const QSqlDatabase &db, const QString &ledger, int year, DbError *err, bool machines = false)
{
    // Only with `machines` is BASEDATA joined, so a machine missing there yields no rows.
    SqlCondition s{machines ? QStringLiteral(" FROM whqk_ml,whqk_mx,BASEDATA WHERE BASEDATA.EQUIPMENTID=whqk_mx.sbnm AND ")
                            : QStringLiteral(" FROM whqk_ml,whqk_mx WHERE "),
                   {}};
    // The bounds are text dates padded to four-digit years: year 2023 binds "2023-01-01" and
    // "2024-01-01".
    s.append(QStringLiteral("whqk_ml.jhbh=whqk_mx.jhbh AND whqk_ml.jhsj BETWEEN ? AND ?"),
                   {QStringLiteral("%1-01-01").arg(year, 4, 10, QLatin1Char('0')),
                    QStringLiteral("%1-01-01").arg(year + 1, 4, 10, QLatin1Char('0'))});
    if (ledger == kNotIntactLedger)
        s.append(QStringLiteral(" AND whqk_mx.wh='否'"));
    // If the ledger cannot be read, err is set and no ledger condition is added. The condition is
    // parenthesised so its inner ORs cannot mix with the surrounding ANDs.
    const std::optional<LedgerColumns> columns = readLedger(db, ledger, err);
    if (columns) {
        const SqlCondition condition = ledgerCondition(*columns);
        if (!condition.isEmpty())
            s.append(QStringLiteral(" AND ")).append(condition.parenthesised());
    }
    return s;
}

// The same within the range of equipment numbers and, for "各车间完好分台帐" with one department,
// of that department.
SqlCondition requestRows(const QSqlDatabase &db, const LedgerRequest &r, DbError *err, bool machines = false)
{
    SqlCondition s = ledgerRows(db, r.ledger, r.year, err, machines);
    // The number range is bound as text, so it compares as strings.
    s.append(QStringLiteral(" AND whqk_mx.EQUIPMENTNO BETWEEN ? AND ?"), {r.from, r.to});
    // The department filter applies only to the shop ledger with one named department.
    if (r.ledger == kShopLedger && !r.department.isEmpty() && r.department != kAllDepartments)
        s.append(QStringLiteral(" AND whqk_mx.sybm=?"), {r.department});
    return s;
}

// One printed line per machine. month[m] records whether that month had a row; months without one
// are written as NULL.
struct Line {
    QString sbbh, sbmc, sybm;
    QString wh[12];
    QString fc[12];
    bool month[12] = {};
};

} // namespace

LedgerCount countLedger(const QSqlDatabase &db, const QString &ledger, int year, DbError *err)
{
    // Errors collect in a local so that a null err is allowed.
    DbError e;
    const SqlCondition rows = ledgerRows(db, ledger, year, &e);
    LedgerCount c;
    if (!e) {
        QSqlQuery q = sql::run(db,
                               QStringLiteral("SELECT count(DISTINCT whqk_mx.sbnm),min(whqk_mx.EQUIPMENTNO),"
                                              "max(whqk_mx.EQUIPMENTNO)")
                                   + rows.sql,
                               rows.binds, &e);
        if (q.next()) {
            // The aggregate returns one row; when it matches nothing, min and max are null and
            // read as empty strings.
            c.count = q.value(0).toInt();
            c.smallest = q.value(1).toString();
            c.largest = q.value(2).toString();
        }
    }
    if (err)
        *err = e;
    return c;
}

QString rangeRefusal(const QString &from, const QString &to, const LedgerCount &valid, bool changed)
{
    // No refusal when there is no valid range, or when the user left the range unchanged.
    if (valid.smallest.isEmpty() || valid.largest.isEmpty() || !changed)
        return {};
    // Comparison is by string, so "A10" sorts before "A9".
    auto outside = [&](const QString &n) { return n < valid.smallest || n > valid.largest; };
    auto invalid = [&](const QString &n) {
        return QStringLiteral("“%1”无效，请输入位于%2至%3之间的有效编号！").arg(n, valid.smallest, valid.largest);
    };
    if (outside(from))
        return invalid(from);
    if (outside(to))
        return invalid(to);
    if (from > to)
        return QStringLiteral("“%1”大于“%2”,请重新输入").arg(from, to);
    return {};
}

QStringList ledgerDepartments(const QSqlDatabase &db, const LedgerRequest &request, DbError *err)
{
    DbError e;
    // The department is cleared so the list covers every department in the range, not only the
    // chosen one.
    LedgerRequest all = request;
    all.department.clear();
    const SqlCondition rows = requestRows(db, all, &e);
    QStringList out;
    if (!e) {
        for (const QVariantList &r : sql::readRows(
                 db, QStringLiteral("SELECT DISTINCT whqk_mx.sybm") + rows.sql + QStringLiteral(" ORDER BY whqk_mx.sybm"),
                 rows.binds, &e))
            out << r.at(0).toString();
    }
    if (err)
        *err = e;
    return out;
}

int ledgerRowCount(const QSqlDatabase &db, const LedgerRequest &request, DbError *err)
{
    DbError e;
    const SqlCondition rows = requestRows(db, request, &e);
    int n = 0;
    if (!e)
        n = sql::scalar(db, QStringLiteral("SELECT count(*)") + rows.sql, rows.binds, &e).toInt();
    if (err)
        *err = e;
    return n;
}

QString ledgerState(const QString &wh, const QString &zt)
{
    // Only "否" (not intact) gets a mark: state "是" gives 病 and anything else 停.
    if (wh != QStringLiteral("否"))
        return QStringLiteral("");
    return zt == QStringLiteral("是") ? QStringLiteral("病") : QStringLiteral("停");
}

QString ledgerMark(const QString &label)
{
    // A label starting with '3' gives 封, one starting with '4' gives 闲, and any other gives an
    // empty mark.
    if (label.startsWith(QLatin1Char('3')))
        return QStringLiteral("封");
    if (label.startsWith(QLatin1Char('4')))
        return QStringLiteral("闲");
    return QStringLiteral("");
}

int fillLedger(const QSqlDatabase &db, const LedgerRequest &r, const LedgerProgress &progress, DbError *err)
{
    DbError e;
    const SqlCondition rows = requestRows(db, r, &e, true);
    if (e) {
        if (err)
            *err = e;
        return 0;
    }
    // All departments of the shop ledger are ordered by department first, which groups the lines
    // per department.
    const bool byDepartment = r.ledger == kShopLedger && r.department == kAllDepartments;
    const QString order = byDepartment ? QStringLiteral(" ORDER BY whqk_mx.sybm,whqk_mx.EQUIPMENTNO,whqk_ml.jhsj")
                                       : QStringLiteral(" ORDER BY whqk_mx.EQUIPMENTNO,whqk_ml.jhsj");
    // The month rows with the machine's current number and name.
    const QString select = QStringLiteral("SELECT whqk_ml.jhsj,whqk_mx.sbnm,whqk_mx.sybm,whqk_mx.wh,whqk_mx.zt,"
                                          "whqk_mx.LABEL,BASEDATA.EQUIPMENTNO,BASEDATA.EQUIPMENTNAME")
        + rows.sql + order;

    QVector<Line> lines;
    QHash<qint64, int> lineOf;
    {
        QSqlQuery q = sql::run(db, select, rows.binds, &e);
        while (!e && q.next()) {
            // Takes the month from the date text: "2023-07-01" yields "07", so 7. Text without a
            // valid month gives a value outside 1..12, and the row is skipped.
            const int m = q.value(0).toString().mid(5, 2).toInt();
            if (m < 1 || m > 12)
                continue;
            const qint64 sbnm = q.value(1).toLongLong();
            auto at = lineOf.constFind(sbnm);
            int i;
            // A machine's number, name and department come from its first row read; later rows
            // only fill month slots.
            if (at == lineOf.cend()) {
                Line l;
                l.sbbh = q.value(6).toString();
                l.sbmc = q.value(7).toString();
                l.sybm = q.value(2).toString();
                i = int(lines.size());
                lines.append(l);
                lineOf.insert(sbnm, i);
                // Progress is reported once per new machine, with its 1-based count and current
                // number.
                if (progress)
                    progress(i + 1, l.sbbh);
            } else {
                i = *at;
            }
            Line &l = lines[i];
            // A second row for the same machine and month overwrites the first.
            l.wh[m - 1] = ledgerState(q.value(3).toString(), q.value(4).toString());
            l.fc[m - 1] = ledgerMark(q.value(5).toString());
            l.month[m - 1] = true;
        }
    }
    if (!e) {
        // The first failing statement returns its error from the lambda.
        e = inTransaction(db, [&]() -> DbError {
            DbError w = sql::exec(db, QStringLiteral("DELETE FROM wh_tz_temp2"));
            if (w)
                return w;
            // Builds 28 columns: main_id, sbbh, sbmc and sybm, then wh_1..wh_12, then fc_1..fc_12.
            // The binding indices 4+m and 16+m follow this order.
            QString columns = QStringLiteral("main_id,sbbh,sbmc,sybm");
            QString marks = QStringLiteral("?,?,?,?");
            for (const char *prefix : {"wh_", "fc_"}) {
                for (int m = 1; m <= 12; ++m) {
                    columns += QStringLiteral(",%1%2").arg(QLatin1String(prefix)).arg(m);
                    marks += QStringLiteral(",?");
                }
            }
            QSqlQuery insert(db);
            if (!insert.prepare(QStringLiteral("INSERT INTO wh_tz_temp2 (%1) VALUES (%2)").arg(columns, marks)))
                return DbError::fromSql(insert.lastError());
            for (int i = 0; i < lines.size(); ++i) {
                const Line &l = lines.at(i);
                // main_id is the line's 1-based position in read order, which keeps the query's
                // sort.
                insert.bindValue(0, i + 1);
                insert.bindValue(1, l.sbbh);
                insert.bindValue(2, l.sbmc);
                insert.bindValue(3, l.sybm);
                for (int m = 0; m < 12; ++m) {
                    insert.bindValue(4 + m, l.month[m] ? QVariant(l.wh[m]) : QVariant());
                    insert.bindValue(16 + m, l.month[m] ? QVariant(l.fc[m]) : QVariant());
                }
                if (!insert.exec())
                    return DbError::fromSql(insert.lastError());
            }
            return {};
        });
    }
    if (err)
        *err = e;
    // Returns the number of machine lines written, or 0 on any error.
    return e ? 0 : int(lines.size());
}

} // namespace tarvel
