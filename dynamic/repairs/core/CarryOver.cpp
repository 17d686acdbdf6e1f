/*
 * Carries unfinished repair plans into the current month's monthly plans. carryOverMonths derives
 * both months from the start-day text, and the message helpers phrase them. countCarryOver sums
 * what the three selections hold. runCarryOver reads all three selections inside one transaction,
 * then copies each row into wx_ydwxjh under a new monthly number and marks its source with ifhg =
 * 1. The count and the run share the same WHERE text and day range, so they select the same rows.
 */
#include "repairs/core/CarryOver.h"

#include "core/Database.h"
#include "core/Transaction.h"
#include "repairs/core/PlanNumbers.h"

#include <QSqlQuery>

using namespace qorva;

namespace tarvel {

CarryOverMonths carryOverMonths(const QString &todayText)
{
    // The text is read as "yyyy.mm…": the year from characters 0–3 and the month from characters
    // 5–6.
    const int year = todayText.left(4).toInt();
    const int month = todayText.mid(5, 2).toInt();
    // For month 7 the previous month is "year.07" with the month lowered to 06 and zero-padded to
    // two digits. For month 1 it wraps to ".12" of year − 1.
    const QString previous = month - 1 >= 1 ? QStringLiteral("%1.%2").arg(year).arg(month - 1, 2, 10, QLatin1Char('0'))
                                            : QStringLiteral("%1.12").arg(year - 1);
    return CarryOverMonths{previous, todayText.left(7)};
}

QString nothingToCarryMessage(const CarryOverMonths &m)
{
    return QStringLiteral("无\"") + m.previous + QStringLiteral("\"月份未完成的维修计划、以及\"") + m.current
           + QStringLiteral("\"月份的年度维修计划 ！");
}

QString carryOverQuestion(const CarryOverMonths &m)
{
    return QStringLiteral("本次操作将把\"") + m.previous + QStringLiteral("\"月份未完成的维修计划、以及\"") + m.current
           + QStringLiteral("\"月份的年度维修计划，转接到\"") + m.current + QStringLiteral("\"月份的月度维修计划中，继续吗？");
}

namespace {

// One of the three selections: the unfinished plans of a table dated in a month.
struct Selection {
    RepairPlanKind kind;
    QString month;
    QString source; // the copies' plan source
};

QList<Selection> selections(const CarryOverMonths &m)
{
    // This order is the copy order, because runCarryOver appends its sources in the same sequence.
    return {{RepairPlanKind::Annual, m.previous, kFromAnnualOfPrevious},
            {RepairPlanKind::Monthly, m.previous, kFromMonthlyOfPrevious},
            {RepairPlanKind::Annual, m.current, kFromAnnualOfCurrent}};
}

QString selectionWhere(const Selection &s)
{
    // ifwx = 0 and ifhg = 0 select plans without a repair order that have not been carried yet.
    // jhrq is compared as text, so it only works for zero-padded "yyyy.mm.dd" values.
    return QStringLiteral(" FROM %1 WHERE ifwx = 0 AND ifhg = 0 AND jhrq >= ? AND jhrq <= ?").arg(repairPlanTable(s.kind));
}

QVariantList dayRange(const Selection &s)
{
    // ".31" is used for every month; as a text range it also covers every day of shorter months.
    return {s.month + QStringLiteral(".01"), s.month + QStringLiteral(".31")};
}

} // namespace

int countCarryOver(const QSqlDatabase &db, const CarryOverMonths &m, DbError *err)
{
    int n = 0;
    for (const Selection &s : selections(m)) {
        DbError e;
        n += sql::scalar(db, QStringLiteral("SELECT COUNT(*)") + selectionWhere(s), dayRange(s), &e).toInt();
        // On a failed query the function reports the error and returns 0 rather than a partial
        // sum.
        if (e) {
            if (err)
                *err = e;
            return 0;
        }
    }
    if (err)
        *err = {};
    return n;
}

DbError runCarryOver(const QSqlDatabase &db, const QString &todayText, int *copied)
{
    const CarryOverMonths m = carryOverMonths(todayText);
    int n = 0;
    const DbError error = inTransaction(db, [&](const Transaction &t) -> DbError {
        // The sources of all three selections are read before the first copy is written.
        QList<QPair<Selection, QList<QVariantList>>> sources;
        for (const Selection &s : selections(m)) {
            DbError e;
            QSqlQuery q = sql::run(db,
                                   QStringLiteral("SELECT jhdnm, jhrq, jhdbh, jhfy, jhtjds, jhwxgs, wxnb, ssbm, nynm, sbnm")
                                       + selectionWhere(s) + QStringLiteral(" ORDER BY jhdnm"),
                                   dayRange(s), &e);
            if (e)
                return e;
            QList<QVariantList> rows;
            while (q.next()) {
                QVariantList r;
                // Columns are kept in SELECT order: 0 is the source key jhdnm, 1 its date, and 8
                // and 9 are nynm and sbnm.
                for (int i = 0; i < 10; ++i)
                    r << q.value(i);
                rows << r;
            }
            sources.append({s, rows});
        }
        for (const auto &[s, rows] : std::as_const(sources)) {
            for (const QVariantList &r : rows) {
                DbError e;
                // Each copy draws its number through the transaction, so the numbers run on
                // consecutively within one run.
                const qint64 number = nextRepairPlanNumber(t, RepairPlanKind::Monthly, &e);
                if (e)
                    return e;
                // The day is the start day's "yyyy.mm." plus the last two characters of the source
                // date. A source dated on the 17th becomes the 17th of the current month.
                const QString day = todayText.left(8) + r.at(1).toString().right(2);
                // The copy's jhnd is the current month, and jhny names the selection it came from.
                // The copy starts with both ifwx and ifhg at 0.
                if ((e = sql::exec(db,
                                   QStringLiteral("INSERT INTO wx_ydwxjh (jhdnm, jhnd, jhrq, jhdbh, jhfy, jhtjds, jhwxgs, wxnb, "
                                                  "ssbm, jhny, nynm, sbnm, ifwx, ifhg) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,0,0)"),
                                   {number, m.current, day, r.at(2), r.at(3), r.at(4), r.at(5), r.at(6), r.at(7), s.source,
                                    r.at(8), r.at(9)})))
                    return e;
                // The source is marked in its own table by key, so no later run selects it again.
                if ((e = sql::exec(db, QStringLiteral("UPDATE %1 SET ifhg = 1 WHERE jhdnm = ?").arg(repairPlanTable(s.kind)),
                                   {r.at(0)})))
                    return e;
                ++n;
            }
        }
        return {};
    });
    if (copied)
        *copied = error ? 0 : n;
    return error;
}

} // namespace tarvel
