/*
 * Computes the monthly fixed-asset rows. One grouped query per department sums value, monthly
 * depreciation and net value, separately for equipment and for buildings, over machines in use.
 * computeRows turns each department from departmentRows into three steps: equipment, buildings,
 * and their sum. close then adds a total row over every cell written. Column names combine a part
 * and a figure, nine in all, in the same order as the captions.
 */
#include "summaries/MonthlyAssetsSummary.h"

#include "shared/Rounding.h"
#include "summaries/GroupedSums.h"

namespace qorva::ledger {

namespace {

// These arrays run in parallel: parts are indexed 0 equipment, 1 buildings, 2 sum, and figures by
// the kFigures index.
const char *const kParts[3] = {"equ", "house", "sum"};
const char *const kPartTexts[3] = {"设备汇总", "房屋汇总", "合计汇总"};
const char *const kFigures[3] = {"yz", "yzje", "jz"};
const char *const kFigureTexts[3] = {"--原值", "--月折旧额", "--净值"};
const char *const kFields[3] = {"VALUE", "MONTHDEPRECIATIONVALUE", "PUREVALUE"};

// For example, column(1, 2) gives "house_jz".
QString column(int part, int figure) { return QLatin1String(kParts[part]) + u'_' + QLatin1String(kFigures[figure]); }

} // namespace

// The order is part-major (all equ columns, then house, then sum). monthlyAssetsCaptions follows
// the same order.
QStringList MonthlyAssetsSummary::columns() const
{
    QStringList out;
    for (int p = 0; p < 3; ++p)
        for (int f = 0; f < 3; ++f)
            out << column(p, f);
    return out;
}

QList<SummaryRow> MonthlyAssetsSummary::computeRows(const QSqlDatabase &db, bool ownDepartments, DbError *err) const
{
    DbError e;
    const QList<SummaryDepartment> departments = departmentRows(db, ownDepartments, &e);
    // Having no departments returns no rows and no error.
    if (e || departments.isEmpty()) {
        if (err)
            *err = e;
        return {};
    }
    // In use: the first state character is neither 1 nor 2 (a Null state is left out too).
    const SqlCondition inUse = andTerms({notLikeTerm(QStringLiteral("LABEL"), QStringLiteral("1*")),
                                         notLikeTerm(QStringLiteral("LABEL"), QStringLiteral("2*"))});
    // Equipment is every SORT that begins with neither A nor B; buildings are the two that do.
    const SqlCondition equipment = andTerms({notLikeTerm(QStringLiteral("SORT"), QStringLiteral("A*")),
                                             notLikeTerm(QStringLiteral("SORT"), QStringLiteral("B*"))});
    SqlCondition buildings = likeTerm(QStringLiteral("SORT"), QStringLiteral("A*"));
    buildings.append(QStringLiteral(" OR ")).append(likeTerm(QStringLiteral("SORT"), QStringLiteral("B*")));
    // The brackets keep the OR from binding with the surrounding AND terms.
    buildings = buildings.parenthesised();
    // Six figures: equipment's three, then the buildings' three, read back as index p * 3 + f.
    QList<Figure> figures;
    for (const SqlCondition &cls : {equipment, buildings})
        for (int f = 0; f < 3; ++f)
            figures << sumOf(QLatin1String(kFields[f]), cls);
    const QList<GroupRow> groups =
        groupedFigures(db, kLedgerWithDepartment, {departmentKey(ownDepartments)}, figures, inUse, &e);
    if (e) {
        if (err)
            *err = e;
        return {};
    }
    QHash<QString, QVariantList> byDepartment;
    for (const GroupRow &g : groups)
        byDepartment.insert(g.keys.at(0), g.figures);

    QList<SummaryRow> rows;
    for (const SummaryDepartment &d : departments) {
        // A department without machines gets six Nulls, which become zeros below.
        const QVariantList fig = byDepartment.value(d.number, QVariantList(6));
        SummaryRow row{d.name, {}};
        double stored[2][3];
        for (int p = 0; p < 2; ++p) {
            SummaryStep step{d.name + QStringLiteral("--") + QString::fromUtf8(kPartTexts[p]), {}};
            for (int f = 0; f < 3; ++f) {
                // Each figure is rounded before it is kept, so the sum step adds what is shown.
                // For example, 1.004 and 2.004 show 1.00 and 2.00 and sum to 3.00, not 3.01.
                stored[p][f] = fig.at(p * 3 + f).isNull() ? 0.0 : round_to_digits(fig.at(p * 3 + f).toDouble(), 2);
                step.cells << SummaryCell{column(p, f), stored[p][f], QString::fromUtf8(kFigureTexts[f])};
            }
            row.steps << step;
        }
        SummaryStep sum{d.name + QStringLiteral("--") + QString::fromUtf8(kPartTexts[2]), {}};
        for (int f = 0; f < 3; ++f)
            sum.cells << SummaryCell{column(2, f), round_to_digits(stored[0][f] + stored[1][f], 2), QString::fromUtf8(kFigureTexts[f])};
        row.steps << sum;
        rows << row;
    }
    return rows;
}

RunEnd MonthlyAssetsSummary::close(const QSqlDatabase &db, const QList<SummaryRow> &rows, const RunHooks &, DbError *err) const
{
    // The running totals of the values stored in the department rows.
    QHash<QString, QVariant> total;
    // Cells are summed by column name across all departments, the sum step's columns included.
    QHash<QString, double> sums;
    for (const SummaryRow &r : rows)
        for (const SummaryStep &s : r.steps)
            for (const SummaryCell &c : s.cells)
                sums[c.column] += c.value.toDouble();
    for (const QString &c : columns())
        total.insert(c, round_to_digits(sums.value(c), 2)); // sums of two-place figures
    const DbError e = insertResultRow(db, *this, QStringLiteral("合计："), total);
    if (err)
        *err = e;
    return e ? RunEnd::Failed : RunEnd::Completed;
}

QStringList monthlyAssetsCaptions()
{
    QStringList out{QStringLiteral("部门")};
    for (int p = 0; p < 3; ++p)
        for (int f = 0; f < 3; ++f)
            out << QString::fromUtf8(kPartTexts[p]) + QStringLiteral("\n-") + QString::fromUtf8(kFigureTexts[f]).mid(2);
    return out;
}

} // namespace qorva::ledger
