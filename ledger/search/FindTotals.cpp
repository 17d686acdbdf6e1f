/*
 * Turns the totals of a search into the figures the "统计信息" tab shows, and stores them.
 * readQueryTotals runs totalsStatement and copies out the count and ten sums. queryTotalsTexts and
 * storeQueryTotals both go through shownFigures, so the shown texts and the values written to
 * find_report are the same rounded numbers. Newness is the net value sum divided by the value sum,
 * rounded only when it lies strictly between 0 and 1. pickedTotalsTexts reads its own sums over
 * the picked machines and rounds them to two places.
 */
#include "search/FindTotals.h"

#include "card/CardStore.h"
#include "core/Database.h"
#include "core/Transaction.h"
#include "search/FindCondition.h"
#include "shared/Rounding.h"

#include <QSqlQuery>

namespace qorva::ledger {

namespace {

// A Null sum counts as 0; any other sum is rounded to `places` digits.
double shownSum(const QVariant &sum, int places) { return sum.isNull() ? 0.0 : round_to_digits(sum.toDouble(), places); }

QString sumText(const QVariant &sum, int places) { return plainNumberText(shownSum(sum, places)); }

// The quotient as the newness rule writes it, before it becomes text.
double newnessFigure(double r)
{
    // Example: 0.854 gives 0.85; 0.996 rounds to 1.00 and gives 1; 0.004 rounds to 0.00 and gives
    // 0. A quotient of exactly 1, or 1.2, comes back unrounded.
    if (r > 0 && r < 1) {
        const double rounded = round_to_digits(r, 2);
        return rounded >= 1 ? 1.0 : rounded <= 0 ? 0.0 : rounded;
    }
    return r;
}

// The newness as shown, as a number.
double newnessOf(const QVariant &pureSum, const QVariant &valueSum)
{
    const double v = valueSum.isNull() ? 0.0 : valueSum.toDouble();
    // A value sum of 0 or Null gives newness 0 instead of a division by zero.
    if (v == 0)
        return 0.0;
    const double p = pureSum.isNull() ? 0.0 : pureSum.toDouble();
    return newnessFigure(p / v);
}

} // namespace

QueryTotals readQueryTotals(const QSqlDatabase &db, const SqlCondition &where, DbError *err)
{
    QueryTotals t;
    const SqlStatement st = totalsStatement(where);
    const QList<QVariantList> rows = sql::readRows(db, st.sql, st.binds, err);
    // With no row, the count stays 0 and every sum stays Null; err, when given, holds the reason.
    if (rows.isEmpty())
        return t;
    const QVariantList &r = rows.first();
    t.count = r.at(0).toLongLong();
    for (int i = 0; i < int(t.sums.size()); ++i)
        t.sums[std::size_t(i)] = r.at(i + 1);
    return t;
}

QString newnessText(const QVariant &pureSum, const QVariant &valueSum)
{
    return plainNumberText(newnessOf(pureSum, valueSum));
}

QString percentText(double share)
{
    // Shares strictly between 0 and 1 follow the newness rule. Every other share is rounded to 2
    // places, so 50 stays 50 and 1.234 becomes 1.23.
    return plainNumberText(share > 0 && share < 1 ? newnessFigure(share) : round_to_digits(share, 2));
}

namespace {

// The twelve figures as the tab shows them, in its order.
std::array<double, 12> shownFigures(const QueryTotals &t)
{
    // Index 0 is the count, indexes 1 to 10 are the sums in SumIndex order rounded to 3 places,
    // and index 11 is the newness, computed from the unrounded sums.
    const auto &s = t.sums;
    return {double(t.count),
            shownSum(s[kSumValue], 3),
            shownSum(s[kSumPure], 3),
            shownSum(s[kSumFji], 3),
            shownSum(s[kSumFdian], 3),
            shownSum(s[kSumPower], 3),
            shownSum(s[kSumMotors], 3),
            shownSum(s[kSumDepreciated], 3),
            shownSum(s[kSumMainMotors], 3),
            shownSum(s[kSumMainPower], 3),
            shownSum(s[kSumMonthly], 3),
            newnessOf(s[kSumPure], s[kSumValue])};
}

// The columns of find_report that take the figures, in the tab's order.
const char *const kReportColumns[12] = {"taishu",  "yuanzhi", "jingzhi",  "fji",   "fdian",     "gonglv1",
                                        "dian1",   "yizhejiu", "dian2",   "gonglv2", "yuezhejiu", "xindu"};

} // namespace

QStringList queryTotalsTexts(const QueryTotals &t)
{
    // The count is written from the integer itself, not from its double copy at index 0.
    QStringList out{QString::number(t.count)};
    const std::array<double, 12> figures = shownFigures(t);
    for (std::size_t i = 1; i < figures.size(); ++i)
        out << plainNumberText(figures[i]);
    return out;
}

DbError storeQueryTotals(const QSqlDatabase &db, const QueryTotals &t)
{
    QStringList assignments;
    QStringList columns;
    for (const char *c : kReportColumns) {
        assignments << QLatin1String(c) + QStringLiteral(" = ?");
        columns << QLatin1String(c);
    }
    // The count first, then the eleven figures, in the same order as kReportColumns, so value i
    // binds to column i.
    QVariantList values{t.count};
    const std::array<double, 12> figures = shownFigures(t);
    for (std::size_t i = 1; i < figures.size(); ++i)
        values << figures[i];
    // Inside one transaction, the row with the smallest rowid is updated. Only when no row was
    // updated is a new row inserted, so repeated stores do not add rows.
    return inTransaction(db, [&]() -> DbError {
        DbError e;
        QSqlQuery q = sql::run(db,
                               QStringLiteral("UPDATE find_report SET %1 WHERE rowid = (SELECT min(rowid) FROM find_report)")
                                   .arg(assignments.join(QStringLiteral(", "))),
                               values, &e);
        // Returns the error, or an empty error when some row was updated.
        if (e || sql::affected(q) > 0)
            return e;
        return sql::exec(db,
                         QStringLiteral("INSERT INTO find_report (%1) VALUES (%2)")
                             .arg(columns.join(QStringLiteral(", ")), QStringList(12, QStringLiteral("?")).join(u',')),
                         values);
    });
}

QStringList pickedTotalsTexts(const QSqlDatabase &db, DbError *err)
{
    // Only the picked flag filters these rows, so picked machines without a department are counted
    // too.
    const QList<QVariantList> rows =
        sql::readRows(db,
                      QStringLiteral("SELECT count(EQUIPMENTNO), sum(\"VALUE\"), sum(PUREVALUE), sum(DEPRECIATEDVALUE), "
                                     "sum(MONTHDEPRECIATIONVALUE) FROM basedata WHERE renxuan = 1"),
                      {}, err);
    if (rows.isEmpty())
        return {};
    const QVariantList &r = rows.first();
    // Newness is computed from the unrounded net and value sums, columns 2 and 1.
    return {QString::number(r.at(0).toLongLong()), sumText(r.at(1), 2), sumText(r.at(2), 2),
            newnessText(r.at(2), r.at(1)), sumText(r.at(3), 2), sumText(r.at(4), 2)};
}

} // namespace qorva::ledger
