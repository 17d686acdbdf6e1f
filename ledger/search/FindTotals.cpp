#include "search/FindTotals.h"

#include "card/CardStore.h"
#include "core/Database.h"
#include "core/Transaction.h"
#include "search/FindCondition.h"
#include "shared/Rounding.h"

#include <QSqlQuery>

namespace qorva::ledger {

namespace {

double shownSum(const QVariant &sum, int places) { return sum.isNull() ? 0.0 : round_to_digits(sum.toDouble(), places); }

QString sumText(const QVariant &sum, int places) { return plainNumberText(shownSum(sum, places)); }

// The quotient as the newness rule writes it, before it becomes text.
double newnessFigure(double r)
{
    if (r > 0 && r < 1) {
        const double rounded = round_to_digits(r, 2);
        return rounded >= 1 ? 1.0 : rounded <= 0 ? 0.0 : rounded;
    }
    return r;
}

} // namespace

QueryTotals readQueryTotals(const QSqlDatabase &db, const SqlCondition &where, DbError *err)
{
    QueryTotals t;
    const SqlStatement st = totalsStatement(where);
    const QList<QVariantList> rows = sql::readRows(db, st.sql, st.binds, err);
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
    const double v = valueSum.isNull() ? 0.0 : valueSum.toDouble();
    if (v == 0)
        return QStringLiteral("0");
    const double p = pureSum.isNull() ? 0.0 : pureSum.toDouble();
    return plainNumberText(newnessFigure(p / v));
}

QString percentText(double share)
{
    return plainNumberText(share > 0 && share < 1 ? newnessFigure(share) : round_to_digits(share, 2));
}

QStringList queryTotalsTexts(const QueryTotals &t)
{
    const auto &s = t.sums;
    return {QString::number(t.count),
            sumText(s[kSumValue], 3),
            sumText(s[kSumPure], 3),
            sumText(s[kSumFji], 3),
            sumText(s[kSumFdian], 3),
            sumText(s[kSumPower], 3),
            sumText(s[kSumMotors], 3),
            sumText(s[kSumDepreciated], 3),
            sumText(s[kSumMainMotors], 3),
            sumText(s[kSumMainPower], 3),
            sumText(s[kSumMonthly], 3),
            newnessText(s[kSumPure], s[kSumValue])};
}

DbError storeQueryTotals(const QSqlDatabase &db, const QueryTotals &t)
{
    const auto &s = t.sums;
    const double newness = newnessText(s[kSumPure], s[kSumValue]).toDouble();
    const QVariantList values{t.count,
                              shownSum(s[kSumValue], 3),
                              shownSum(s[kSumPure], 3),
                              shownSum(s[kSumFji], 3),
                              shownSum(s[kSumFdian], 3),
                              shownSum(s[kSumDepreciated], 3),
                              shownSum(s[kSumMonthly], 3),
                              newness,
                              shownSum(s[kSumMotors], 3),
                              shownSum(s[kSumPower], 3),
                              shownSum(s[kSumMainMotors], 3),
                              shownSum(s[kSumMainPower], 3)};
    return inTransaction(db, [&]() -> DbError {
        DbError e;
        QSqlQuery q = sql::run(db,
                               QStringLiteral("UPDATE find_report SET taishu = ?, yuanzhi = ?, jingzhi = ?, fji = ?, "
                                              "fdian = ?, yizhejiu = ?, yuezhejiu = ?, xindu = ?, dian1 = ?, "
                                              "gonglv1 = ?, dian2 = ?, gonglv2 = ? "
                                              "WHERE rowid = (SELECT min(rowid) FROM find_report)"),
                               values, &e);
        if (e || sql::affected(q) > 0)
            return e;
        return sql::exec(db,
                         QStringLiteral("INSERT INTO find_report (taishu, yuanzhi, jingzhi, fji, fdian, yizhejiu, "
                                        "yuezhejiu, xindu, dian1, gonglv1, dian2, gonglv2) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         values);
    });
}

QStringList pickedTotalsTexts(const QSqlDatabase &db, DbError *err)
{
    const QList<QVariantList> rows =
        sql::readRows(db,
                      QStringLiteral("SELECT count(EQUIPMENTNO), sum(\"VALUE\"), sum(PUREVALUE), sum(DEPRECIATEDVALUE), "
                                     "sum(MONTHDEPRECIATIONVALUE) FROM basedata WHERE renxuan = 1"),
                      {}, err);
    if (rows.isEmpty())
        return {};
    const QVariantList &r = rows.first();
    return {QString::number(r.at(0).toLongLong()), sumText(r.at(1), 2), sumText(r.at(2), 2),
            newnessText(r.at(2), r.at(1)), sumText(r.at(3), 2), sumText(r.at(4), 2)};
}

} // namespace qorva::ledger
