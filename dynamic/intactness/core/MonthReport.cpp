/*
 * Builds the monthly intactness report. fillMonthReport counts all and intact machines per
 * department (sybm) of one month's whqk_mx rows in thirteen groups, using one grouped query, then
 * rewrites wh_yb_temp in a transaction; readMonthReport reads that table back in main_id order.
 * countTerms and reportCountColumns must list the groups in the same order, two entries per group
 * (all, then intact), because counts are filled, bound and summed by position. plantRates and the
 * text helpers turn those counts into the footer rates and shown figures.
 */
#include "intactness/core/MonthReport.h"

#include "core/Database.h"
#include "core/DateMath.h"
#include "core/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

using namespace qorva;

namespace tarvel {

namespace {

// The terms of the count columns, after "sum(" and before ")": the machines of the group, and of
// them the intact ones.
QStringList countTerms()
{
    QStringList terms{QStringLiteral("1"), QStringLiteral("wh='是'")};
    // Digit d gives EQUIPMENTNO LIKE 'd%', the numbers starting with d. Each digit adds one term
    // for all and one for intact, so there are 22 terms after this loop.
    for (int d = 0; d <= 9; ++d) {
        const QString digit = QStringLiteral("EQUIPMENTNO LIKE '%1%'").arg(d);
        terms << digit << digit + QStringLiteral(" AND wh='是'");
    }
    // Each underscore matches one character. '__G' takes three-character SORT1 values ending in G,
    // and '_D_' takes three-character values with D in the middle. These become terms 23 to 26.
    for (const char *pattern : {"__G", "_D_"}) {
        const QString group = QStringLiteral("SORT1 LIKE '%1'").arg(QLatin1String(pattern));
        terms << group << group + QStringLiteral(" AND wh='是'");
    }
    return terms;
}

} // namespace

// Finds the whqk_ml row dated on lastDayOfMonth(year, month) as an ISO date; when several match,
// the smallest jhbh wins. A missing row or a NULL jhbh gives nothing.
std::optional<qint32> reportMonth(const QSqlDatabase &db, int year, int month, DbError *err)
{
    const QDate last = lastDayOfMonth(year, month);
    const QVariant v = sql::scalar(db, QStringLiteral("SELECT jhbh FROM whqk_ml WHERE jhsj=? ORDER BY jhbh LIMIT 1"),
                                   {toIsoDate(last)}, err);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}

const QStringList &reportCountColumns()
{
    // Built once, on first use. The names mirror countTerms: zs/wh for all machines, zs_d/wh_d for
    // each digit, then jm and dx for the two SORT1 groups.
    static const QStringList columns = [] {
        QStringList c{QStringLiteral("zs"), QStringLiteral("wh")};
        for (int d = 0; d <= 9; ++d)
            c << QStringLiteral("zs_%1").arg(d) << QStringLiteral("wh_%1").arg(d);
        c << QStringLiteral("zs_jm") << QStringLiteral("wh_jm") << QStringLiteral("zs_dx") << QStringLiteral("wh_dx");
        return c;
    }();
    return columns;
}

const QStringList &reportGroupNames()
{
    static const QStringList names{QStringLiteral("金切设备"), QStringLiteral("锻压设备"), QStringLiteral("起重运输"),
                                   QStringLiteral("木工铸造"), QStringLiteral("专用设备"), QStringLiteral("其它机械"),
                                   QStringLiteral("动能设备"), QStringLiteral("电器设备"), QStringLiteral("工业窑炉"),
                                   QStringLiteral("其它动力")};
    return names;
}

// For example, 6 intact of 7 gives 0.857143f, and 0 of 0 gives 0 instead of dividing by zero.
float singleRate(int intact, int all) { return all == 0 ? 0.0f : float(intact) / float(all); }

// The value passes through text so that the double holds the short decimal printed for the float,
// not its binary expansion. For example, 85.714287f becomes 85.71429 rather than
// 85.71428680419922.
double singleValue(float value) { return QString::number(value, 'g', 7).toDouble(); }

QList<ReportLine> fillMonthReport(const QSqlDatabase &db, qint32 jhbh, const ReportProgress &progress, DbError *err)
{
    // Each term becomes ",coalesce(sum(term),0)": a comparison counts 1 or 0 per row, and coalesce
    // turns a sum of only NULLs into 0.
    QString sums;
    for (const QString &term : countTerms())
        sums += QStringLiteral(",coalesce(sum(%1),0)").arg(term);
    DbError e;
    QList<ReportLine> lines;
    for (const QVariantList &r : sql::readRows(
             db, QStringLiteral("SELECT sybm%1 FROM whqk_mx WHERE jhbh=? GROUP BY sybm ORDER BY sybm").arg(sums), {jhbh}, &e)) {
        ReportLine l;
        // Lines are numbered 1, 2, ... in sybm order, and this number is stored as main_id.
        l.number = int(lines.size()) + 1;
        l.department = r.at(0).toString();
        for (int i = 0; i < kReportCounts; ++i)
            l.counts[std::size_t(i)] = r.at(i + 1).toInt();
        // The rate is a percentage cut to single precision. For example, 6 of 7 intact gives 600 /
        // 7 = 85.714..., stored as 85.71429; a zs of 0 gives 0.
        l.rate = l.counts[0] == 0 ? 0.0 : singleValue(float(100.0 * l.counts[1] / l.counts[0]));
        lines << l;
    }
    // Each department is told before the write: nothing the window does for it (a progress that
    // lets events through) runs while the transaction is open.
    if (!e && progress) {
        for (const ReportLine &l : std::as_const(lines))
            progress(l.number, int(lines.size()), l.department);
    }
    if (!e) {
        e = inTransaction(db, [&]() -> DbError {
            if (DbError w = sql::exec(db, QStringLiteral("DELETE FROM wh_yb_temp")))
                return w;
            // Two marks cover main_id and sybm. The loop runs i = 0 ... 26, adding kReportCounts +
            // 1 more marks for the counts and whl, which makes 29 in all, one per listed column.
            QString marks = QStringLiteral("?,?");
            for (int i = 0; i <= kReportCounts; ++i)
                marks += QStringLiteral(",?");
            // The statement is prepared once and re-bound for each line. Binds are positional: 0
            // is the number, 1 the department, 2 to 27 the counts, and 28 the rate.
            QSqlQuery insert(db);
            if (!insert.prepare(QStringLiteral("INSERT INTO wh_yb_temp (main_id,sybm,%1,whl) VALUES (%2)")
                                    .arg(reportCountColumns().join(QLatin1Char(',')), marks)))
                return DbError::fromSql(insert.lastError());
            for (const ReportLine &l : lines) {
                insert.bindValue(0, l.number);
                insert.bindValue(1, l.department);
                for (int i = 0; i < kReportCounts; ++i)
                    insert.bindValue(2 + i, l.counts[std::size_t(i)]);
                insert.bindValue(2 + kReportCounts, l.rate);
                if (!insert.exec())
                    return DbError::fromSql(insert.lastError());
            }
            return {};
        });
    }
    // Reports the error from either the query or the write. A failed write also drops the lines,
    // so the caller never gets lines the table does not hold.
    if (err)
        *err = e;
    return e ? QList<ReportLine>{} : lines;
}

// Columns are read by position in the layout fillMonthReport writes: main_id, sybm, the 26 counts,
// then whl.
QList<ReportLine> readMonthReport(const QSqlDatabase &db, DbError *err)
{
    QList<ReportLine> lines;
    for (const QVariantList &r :
         sql::readRows(db,
                       QStringLiteral("SELECT main_id,sybm,%1,whl FROM wh_yb_temp ORDER BY main_id")
                           .arg(reportCountColumns().join(QLatin1Char(','))),
                       {}, err)) {
        ReportLine l;
        l.number = r.at(0).toInt();
        l.department = r.at(1).toString();
        for (int i = 0; i < kReportCounts; ++i)
            l.counts[std::size_t(i)] = r.at(2 + i).toInt();
        l.rate = r.at(2 + kReportCounts).toDouble();
        lines << l;
    }
    return lines;
}

std::array<float, 13> plantRates(const QList<ReportLine> &lines)
{
    // Sums of the intact and all machines of each k, in the count columns' places.
    auto rate = [&](int allColumn) {
        int all = 0, intact = 0;
        for (const ReportLine &l : lines) {
            all += l.counts[std::size_t(allColumn)];
            intact += l.counts[std::size_t(allColumn + 1)];
        }
        return singleRate(intact, all);
    };
    std::array<float, 13> r{};
    // Digit k sits at count 2 + 2k (all) and 3 + 2k (intact): k = 0 uses columns 2 and 3, and k =
    // 9 uses columns 20 and 21.
    for (int k = 0; k <= 9; ++k)
        r[std::size_t(k)] = rate(2 + 2 * k);
    // Index 10 is the plant total from zs/wh; indexes 11 and 12 use columns 22/23 (jm) and 24/25
    // (dx).
    r[10] = rate(0);
    r[11] = rate(22);
    r[12] = rate(24);
    return r;
}

// The float is widened to double before scaling; for example, 0.857143f prints as "85.71%".
QString percentText(float rate) { return QString::number(double(rate) * 100.0, 'f', 2) + QLatin1Char('%'); }

QString hundredText(float rate) { return QString::number(double(rate) * 100.0, 'f', 2); }

} // namespace tarvel
