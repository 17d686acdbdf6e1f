/*
 * Computes the general summary over six subsets: all machines first, then main, large, precision,
 * special and imported machines. columns() fixes the row layout as the value and number pairs of
 * the six subsets, then their six net values, then their six coefficients. computeRows requests
 * the eighteen figures in that same order from categoryFigures and turns each category into
 * labelled steps. close() adds up the first eighteen columns of generaltable into a total row and
 * a percentage row.
 */
#include "summaries/GeneralSummary.h"

#include "core/Database.h"
#include "shared/Rounding.h"
#include "summaries/GroupedSums.h"
#include "summaries/SummaryDefinitions.h"

namespace qorva::ledger {

namespace {

// Subset 0 has no term, so it covers every machine that is not left out; the other five narrow it
// down by subsetTerm.
constexpr int kSubsets = 6;
const char *const kPrefix[kSubsets] = {"sum", "main", "big", "precision", "special", "import"};
const char *const kName[kSubsets] = {"设备小计", "其中：主要设备", "其中：大型设备", "其中：精密设备", "其中：特种设备", "其中：进口设备"};
const char *const kCoefficient[kSubsets] = {"新度系数", "其中：主要新度系数", "其中：大型新度系数",
                                            "其中：精密新度系数", "其中：特种新度系数", "其中：进口新度系数"};

QString valueCol(int s) { return QLatin1String(kPrefix[s]) + QStringLiteral("_value"); }
QString numberCol(int s) { return QLatin1String(kPrefix[s]) + QStringLiteral("_number"); }
QString pureCol(int s) { return QLatin1String(kPrefix[s]) + QStringLiteral("_purevalue"); }
// Subset 0's coefficient column is new_xishu, not sum_new_xishu.
QString coefficientCol(int s) { return s == 0 ? QStringLiteral("new_xishu") : QLatin1String(kPrefix[s]) + QStringLiteral("_new_xishu"); }

SqlCondition subsetTerm(int s)
{
    switch (s) {
    case 1: return likeTerm(QStringLiteral("SORT"), QStringLiteral("Y*"));
    case 2: return likeTerm(QStringLiteral("SORT"), QStringLiteral("?D*"));
    case 3: return likeTerm(QStringLiteral("SORT"), QStringLiteral("??G"));
    case 4: return likeTerm(QStringLiteral("CHARACTER"), QStringLiteral("T*"));
    case 5: return importedTerm();
    default: return {};
    }
}

// round(net / value, 2) of two written figures, Null unless both are written.
QVariant coefficient(const QVariant &value, const QVariant &net)
{
    // A zero value or net also gives Null. For example, value 2000 and net 1500 give 0.75.
    if (value.isNull() || net.isNull() || value.toDouble() == 0 || net.toDouble() == 0)
        return {};
    return roundedCell(net.toDouble() / value.toDouble(), 2);
}

} // namespace

QStringList GeneralSummary::columns() const
{
    QStringList out;
    for (int s = 0; s < kSubsets; ++s)
        out << valueCol(s) << numberCol(s);
    for (int s = 0; s < kSubsets; ++s)
        out << pureCol(s);
    for (int s = 0; s < kSubsets; ++s)
        out << coefficientCol(s);
    return out;
}

QList<SummaryRow> GeneralSummary::computeRows(const QSqlDatabase &db, bool, DbError *err) const
{
    QList<Figure> figures;
    // Figure index layout: 2s is subset s's value, 2s+1 its count and 12+s its net. The sums.at
    // calls below read these indexes.
    for (int s = 0; s < kSubsets; ++s)
        figures << sumOf(QStringLiteral("VALUE"), subsetTerm(s)) << countOf(subsetTerm(s));
    for (int s = 0; s < kSubsets; ++s)
        figures << sumOf(QStringLiteral("PUREVALUE"), subsetTerm(s));
    QList<SummaryRow> rows;
    for (const CategoryFigures &c : categoryFigures(db, SummaryKind::General, figures, err)) {
        const FigureSums &sums = c.sums;
        SummaryRow row{c.name, {}};
        QVariant values[kSubsets], nets[kSubsets];
        const QString head = c.name + QStringLiteral("--");
        for (int s = 0; s < kSubsets; ++s) {
            values[s] = roundedCell(sums.at(2 * s), 2);
            const QVariant n = countCell(sums.at(2 * s + 1));
            // Step labels read like "<category>--设备小计--原值".
            row.steps << SummaryStep{head + QString::fromUtf8(kName[s]) + QStringLiteral("--原值"), {{valueCol(s), values[s], shownValue(values[s])}}}
                      << SummaryStep{head + QString::fromUtf8(kName[s]) + QStringLiteral("--台数"), {{numberCol(s), n, shownValue(n)}}};
        }
        for (int s = 0; s < kSubsets; ++s) {
            nets[s] = roundedCell(sums.at(2 * kSubsets + s), 2);
            row.steps << SummaryStep{head + QString::fromUtf8(kName[s]) + QStringLiteral("--净值"), {{pureCol(s), nets[s], shownValue(nets[s])}}};
        }
        for (int s = 0; s < kSubsets; ++s)
            row.steps << SummaryStep{head + QString::fromUtf8(kCoefficient[s]), {{coefficientCol(s), coefficient(values[s], nets[s]), {}}}};
        rows << row;
    }
    return rows;
}

RunEnd GeneralSummary::close(const QSqlDatabase &db, const QList<SummaryRow> &rows, const RunHooks &, DbError *err) const
{
    // The coefficients are left out of the SQL sums because close() derives them from the totals
    // instead.
    const QStringList cols = columns().mid(0, 3 * kSubsets); // value, number and net columns
    QStringList sums;
    for (const QString &c : cols)
        sums << QStringLiteral("SUM(%1)").arg(c);
    DbError e;
    const QList<QVariantList> read = sql::readRows(db, QStringLiteral("SELECT %1 FROM generaltable").arg(sums.join(u',')), {}, &e);
    // An empty result also fails, in which case err receives an empty error.
    if (e || read.isEmpty()) {
        if (err)
            *err = e;
        return RunEnd::Failed;
    }
    const QVariantList &sum = read.first();
    QHash<QString, QVariant> total, share;
    for (int i = 0; i < cols.size(); ++i) {
        const bool isNumber = cols.at(i).endsWith(QLatin1String("_number"));
        total.insert(cols.at(i), isNumber ? countCell(sum.at(i)) : roundedCell(sum.at(i), 2));
    }
    for (int s = 0; s < kSubsets; ++s)
        total.insert(coefficientCol(s), coefficient(total.value(valueCol(s)), total.value(pureCol(s))));
    // Each figure is shown as a percentage of subset 0's figure of the same measure, computed from
    // the raw sums and rounded to 2 places. For example, main value 300 of a total 1200 gives 25.
    // Subset 0 itself gives 100, and a zero part or whole leaves the cell absent.
    auto shareOf = [&](const QString &column, const QString &allColumn) {
        const double part = sum.at(cols.indexOf(column)).toDouble();
        const double all = sum.at(cols.indexOf(allColumn)).toDouble();
        if (part != 0 && all != 0)
            share.insert(column, roundedCell(100 * part / all, 2));
    };
    for (int s = 0; s < kSubsets; ++s) {
        shareOf(valueCol(s), valueCol(0));
        shareOf(numberCol(s), numberCol(0));
        shareOf(pureCol(s), pureCol(0));
    }
    // closingNames takes the last row's name, so rows must hold at least one row.
    const ClosingNames names = closingNames(rows.last().name);
    e = insertResultRow(db, *this, names.total, total);
    // The percentage row is inserted only when the total row went in.
    if (!e)
        e = insertResultRow(db, *this, names.percentage, share);
    if (err)
        *err = e;
    return e ? RunEnd::Failed : RunEnd::Completed;
}

// The captions follow columns() one for one after the name column, 25 captions in all, and subset
// 0's coefficient is captioned plain "新度系数".
QStringList generalCaptions()
{
    QStringList out{QStringLiteral("类别")};
    for (int s = 0; s < kSubsets; ++s) {
        const QString n = QString::fromUtf8(kName[s]);
        out << n + QStringLiteral("-原值(元)") << n + QStringLiteral("-台数");
    }
    for (int s = 0; s < kSubsets; ++s)
        out << QString::fromUtf8(kName[s]) + QStringLiteral("-净值(元)");
    out << QStringLiteral("新度系数");
    for (int s = 1; s < kSubsets; ++s)
        out << QString::fromUtf8(kName[s]) + QStringLiteral("新度系数");
    return out;
}

} // namespace qorva::ledger
