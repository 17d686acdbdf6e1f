/*
 * Works out the footer figures of the ledger prints from the database and the print's totals: the
 * count the percentage is taken of, the percentage and newness texts, and the depreciation month.
 */
#include "prints/LedgerFooter.h"

#include "core/Database.h"
#include "shared/Rounding.h"

#include <QSqlQuery>

namespace qorva::ledger {

qint64 percentageBase(const QSqlDatabase &db, DbError *err)
{
    // The join with department leaves out machines whose BMNM matches no department.
    return sql::scalar(db,
                       QStringLiteral("SELECT COUNT(*) FROM basedata, department WHERE basedata.BMNM = department.bmnm "
                                      "AND basedata.SORT NOT LIKE 'A%' AND basedata.SORT NOT LIKE 'B%'"),
                       {}, err)
        .toLongLong();
}

QString percentText(qint64 rows, qint64 base)
{
    if (base < 1)
        return QStringLiteral("0");
    return roundedText(double(rows) * 100.0 / double(base), 2);
}

QString newnessText(double pureSum, double valueSum)
{
    // The negated test also sends a NaN sum to "0".
    if (!(valueSum > 0))
        return QStringLiteral("0");
    const double ratio = pureSum / valueSum;
    if (ratio > 0 && ratio < 1)
        return roundedText(ratio, 2);
    // Example: a ratio of 1.2 is shown as "1.2", with up to 15 significant digits.
    return QString::number(ratio, 'g', 15);
}

QHash<QString, QString> ledgerFooterLabels(qint64 base, const SelectionTotals &totals, bool appendix)
{
    if (base < 1)
        return {{QStringLiteral("Labelbfb"), QStringLiteral("0")}};
    QHash<QString, QString> labels{{QStringLiteral("Labelbfb"), percentText(totals.rows, base)}};
    if (appendix)
        labels.insert(QStringLiteral("Labelxishu"),
                      newnessText(totals.sums.value(QStringLiteral("PUREVALUE")), totals.sums.value(QStringLiteral("VALUE"))));
    return labels;
}

QString depreciationPeriod(const QSqlDatabase &db, DbError *err)
{
    // Only the first kept row, by rowid, is read.
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT lastdepreciated FROM parameter ORDER BY rowid LIMIT 1"), {}, err);
    if (!q.next())
        return {};
    return depreciationPeriodText(q.value(0).toString());
}

QString depreciationPeriodText(const QString &lastdepreciated)
{
    const QString month = lastdepreciated.trimmed();
    // Takes the year from the first four characters and the month from the sixth character on:
    // "2005.03" gives "2005" and "03".
    return month.left(4) + QStringLiteral("年") + month.mid(5) + QStringLiteral("月");
}

} // namespace qorva::ledger
