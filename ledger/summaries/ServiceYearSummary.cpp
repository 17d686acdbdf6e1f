/*
 * Counts machines per category and sums their original value in ten-year service bands counted
 * from the start decade m_start. Band 0 holds everything up to the start plus 9, the last band
 * everything from the start plus 40, and each band between covers one decade. Each band is split
 * three ways: all machines, those with SORT Y*, and imported ones. computeRows asks
 * categoryFigures for these counts and sums and lays them out as steps, followed by a total. close
 * sums the stored serviceyear table into a total row and a percentage row, then stores the start
 * decade in ZanCun.
 */
#include "summaries/ServiceYearSummary.h"

#include "core/Database.h"
#include "core/Transaction.h"
#include "shared/Rounding.h"
#include "summaries/GroupedSums.h"
#include "summaries/SummaryDefinitions.h"

namespace qorva::ledger {

namespace {

// Index into the two kind arrays; All is 0, the kind the totals are taken from.
enum Kind { All, Main, Import };
const char *const kKindColumns[3] = {"sum", "main", "import"};
const char *const kKindTexts[3] = {"设备小计", "其中：主要设备", "其中：进口设备"};

QString col(int band, int kind, bool value)
{
    return QStringLiteral("%1_%2_%3").arg(QLatin1String(kBandPrefixes[band]), QLatin1String(kKindColumns[kind]),
                                          value ? QStringLiteral("value") : QStringLiteral("number"));
}

QString bandWord(int band)
{
    // The first band reads as "before", the last as "after", and the rest as plain decades.
    return band == 0 ? QStringLiteral("年代前") : band == kServiceBands - 1 ? QStringLiteral("年代后") : QStringLiteral("年代");
}

} // namespace

QString ServiceYearSummary::bandYear(int band) const
{
    // For example, a start of "1950" gives 1970 for band 2.
    return QString::number(qRound64(m_start.toDouble()) + 10 * band);
}

QStringList ServiceYearSummary::columns() const
{
    QStringList out;
    for (int b = 0; b < kServiceBands; ++b)
        for (int k = 0; k < 3; ++k)
            out << col(b, k, false) << col(b, k, true);
    out << QStringLiteral("total_number") << QStringLiteral("total_value");
    return out;
}

QList<SummaryRow> ServiceYearSummary::computeRows(const QSqlDatabase &db, bool, DbError *err) const
{
    // The band tests compare the first four characters of the start month as text.
    const qint64 s = qRound64(m_start.toDouble());
    // Text comparison of four-digit years keeps numeric order, e.g. with s = 1950, band 0 keeps
    // "1949" because it is <= "1959".
    const QString year = QStringLiteral("substr(basedata.DATEFROM, 1, 4)");
    auto bandTerm = [&](int b) {
        if (b == 0)
            return SqlCondition{year + QStringLiteral(" <= ?"), {QString::number(s + 9)}};
        if (b == kServiceBands - 1)
            return SqlCondition{year + QStringLiteral(" >= ?"), {QString::number(s + 40)}};
        return SqlCondition{year + QStringLiteral(" >= ? AND ") + year + QStringLiteral(" <= ?"),
                            {QString::number(s + 10 * b), QString::number(s + 10 * b + 9)}};
    };
    QList<Figure> figures;
    for (int b = 0; b < kServiceBands; ++b) {
        const SqlCondition kinds[3] = {bandTerm(b), andTerms({bandTerm(b), likeTerm(QStringLiteral("SORT"), QStringLiteral("Y*"))}),
                                       andTerms({bandTerm(b), importedTerm()})};
        for (int k = 0; k < 3; ++k)
            figures << countOf(kinds[k]) << sumOf(QStringLiteral("VALUE"), kinds[k]);
    }
    QList<SummaryRow> rows;
    for (const CategoryFigures &c : categoryFigures(db, SummaryKind::ServiceYear, figures, err)) {
        const FigureSums &sums = c.sums;
        SummaryRow row{c.name, {}};
        qint64 totalNumber = 0;
        double totalValue = 0;
        for (int b = 0; b < kServiceBands; ++b) {
            const QString head = c.name + QStringLiteral("--") + bandYear(b) + bandWord(b) + QStringLiteral("--");
            for (int k = 0; k < 3; ++k) {
                const int f = (b * 3 + k) * 2;
                const QVariant n = countCell(sums.at(f));
                // Values are shown in ten-thousands, rounded to two places, e.g. 1234567 becomes
                // 123.46. A Null sum stays an empty cell.
                const QVariant v = sums.at(f + 1).isNull() ? QVariant() : roundedCell(sums.value(f + 1) / 10000, 2);
                const QString kind = QString::fromUtf8(kKindTexts[k]);
                row.steps << SummaryStep{head + kind + QStringLiteral("--台数"), {{col(b, k, false), n, shownValue(n)}}}
                          << SummaryStep{head + kind + QStringLiteral("--原值"), {{col(b, k, true), v, shownValue(v)}}};
                // Only the All kind is added, because main and imported machines are already part
                // of it.
                if (k == All) {
                    totalNumber += n.toLongLong();
                    totalValue += v.toDouble();
                }
            }
        }
        // A zero total count is shown as an empty cell.
        const QVariant tn = totalNumber ? QVariant(totalNumber) : QVariant();
        const QVariant tv = roundedCell(totalValue, 2); // a sum of two-place figures: drops the binary remainder only
        row.steps << SummaryStep{c.name + QStringLiteral("--合计--台数"), {{QStringLiteral("total_number"), tn, shownValue(tn)}}}
                  << SummaryStep{c.name + QStringLiteral("--合计--原值"), {{QStringLiteral("total_value"), tv, shownValue(tv)}}};
        rows << row;
    }
    return rows;
}

RunEnd ServiceYearSummary::close(const QSqlDatabase &db, const QList<SummaryRow> &rows, const RunHooks &, DbError *err) const
{
    // The totals come from the rows already stored in serviceyear, not from the rows passed in.
    const QStringList cols = columns();
    QStringList sums;
    for (const QString &c : cols)
        sums << QStringLiteral("SUM(%1)").arg(c);
    DbError e;
    const QList<QVariantList> read = sql::readRows(db, QStringLiteral("SELECT %1 FROM serviceyear").arg(sums.join(u',')), {}, &e);
    if (e || read.isEmpty()) {
        if (err)
            *err = e;
        return RunEnd::Failed;
    }
    const QVariantList &sum = read.first();
    // The last two columns are the overall totals, used as divisors for every share.
    const double allNumber = sum.at(cols.size() - 2).toDouble();
    const double allValue = sum.at(cols.size() - 1).toDouble();
    QHash<QString, QVariant> total, share;
    for (int i = 0; i < cols.size(); ++i) {
        const bool isValue = cols.at(i).endsWith(QLatin1String("_value"));
        const QVariant v = sum.at(i);
        total.insert(cols.at(i), isValue ? roundedCell(v, 2) : countCell(v));
        const double divisor = isValue ? allValue : allNumber;
        // Zero or Null cells and a zero divisor get no share. Counts get one place and values two,
        // e.g. 25 of 200 machines gives 12.5.
        if (!v.isNull() && v.toDouble() != 0 && divisor != 0)
            share.insert(cols.at(i), roundedCell(v.toDouble() * 100 / divisor, isValue ? 2 : 1));
    }
    // The closing names come from the last row, so rows must not be empty.
    const ClosingNames names = closingNames(rows.last().name);
    e = insertResultRow(db, *this, names.total, total);
    if (!e)
        e = insertResultRow(db, *this, names.percentage, share);
    // The start decade is stored only after both closing rows are written.
    if (!e)
        e = storeStartDecade(db, m_start);
    if (err)
        *err = e;
    return e ? RunEnd::Failed : RunEnd::Completed;
}

QString readStartDecade(const QSqlDatabase &db, DbError *err)
{
    const QVariant v = sql::scalar(db, QStringLiteral("SELECT niandai FROM ZanCun ORDER BY rowid LIMIT 1"), {}, err);
    // With no ZanCun row or a Null niandai, the start is 1950.
    return v.isNull() ? QStringLiteral("1950") : v.toString();
}

DbError storeStartDecade(const QSqlDatabase &db, const QString &decade)
{
    Transaction t(db);
    if (!t.ok())
        return t.error();
    DbError e;
    // Only the first ZanCun row is updated; a new row is inserted only when the table has none.
    const QVariant first = sql::scalar(db, QStringLiteral("SELECT rowid FROM ZanCun ORDER BY rowid LIMIT 1"), {}, &e);
    if (!e)
        e = first.isValid() ? sql::exec(db, QStringLiteral("UPDATE ZanCun SET niandai = ? WHERE rowid = ?"), {decade, first})
                            : sql::exec(db, QStringLiteral("INSERT INTO ZanCun (niandai) VALUES (?)"), {decade});
    // The commit is reached only when the read and the write both succeeded.
    return e ? e : t.commit();
}

QStringList serviceYearCaptions(const QString &startDecade)
{
    // A summary is built here only to reuse bandYear, so the captions name the same years as the
    // steps.
    const ServiceYearSummary s(startDecade);
    QStringList out{QStringLiteral("类别")};
    const QString kinds[3] = {QStringLiteral("-设备小计"), QStringLiteral("-其中主要设备"), QStringLiteral("-其中进口设备")};
    for (int b = 0; b < kServiceBands; ++b) {
        const QString word = b == 0 ? QStringLiteral("年代以前") : b == kServiceBands - 1 ? QStringLiteral("年代以后") : QStringLiteral("年代");
        for (int k = 0; k < 3; ++k)
            for (const QString &unit : {QStringLiteral("-台数"), QStringLiteral("-原值(万元)")})
                out << s.bandYear(b) + word + QStringLiteral("\n") + kinds[k] + QStringLiteral("\n") + unit;
    }
    out << QStringLiteral("合计\n\n-台数") << QStringLiteral("合计\n\n-原值(万元)");
    return out;
}

} // namespace qorva::ledger
