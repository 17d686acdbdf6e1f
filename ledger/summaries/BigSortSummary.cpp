/*
 * Computes the per-department rows of the big-sort summary and its grand total. Each machine class
 * (sort patterns Y*, F* and N*) gets three counts as SQL figures: subtotal, self-made and
 * purchased, read per department. The nine class cells come from the department's overall sums.
 * Each slot cell takes only the class subtotal for that slot. columns() and bigSortCaptions() walk
 * the same loops, so column i and caption i+1 describe the same cell. close sums every column of
 * the bigsort table into a 总计 row.
 */
#include "summaries/BigSortSummary.h"

#include "core/Database.h"
#include "summaries/GroupedSums.h"

namespace qorva::ledger {

const char *const kBigSortStems[kBigSortSlots] = {"metal", "forge", "qiyun", "woodfound", "zhuanye",
                                                  "qiji", "donnen", "dianqi", "industry", "qita"};

namespace {

constexpr int kClasses = 3;
const char *const kClassColumns[kClasses] = {"main", "nomal", "nonproduce"};
const char *const kClassPatterns[kClasses] = {"Y*", "F*", "N*"};
const char *const kClassTexts[kClasses] = {"主要", "一般", "非生产"};
const char *const kMadeColumns[3] = {"xiaoji", "zizhi", "waigou"};
const char *const kMadeTexts[3] = {"小计", "自制", "外购"};

// Example: class 0 with made 1 gives main_zizhi.
QString classColumn(int c, int made) { return QLatin1String(kClassColumns[c]) + u'_' + QLatin1String(kMadeColumns[made]); }
// Example: slot 2 with class 1 gives qiyun_nomal.
QString slotColumn(int k, int c) { return QLatin1String(kBigSortStems[k]) + u'_' + QLatin1String(kClassColumns[c]); }

} // namespace

QStringList BigSortSummary::columns() const
{
    QStringList out;
    for (int c = 0; c < kClasses; ++c)
        for (int m = 0; m < 3; ++m)
            out << classColumn(c, m);
    for (int k = 0; k < kBigSortSlots; ++k)
        for (int c = 0; c < kClasses; ++c)
            out << slotColumn(k, c);
    return out;
}

QList<SummaryRow> BigSortSummary::computeRows(const QSqlDatabase &db, bool ownDepartments, DbError *err) const
{
    const SqlCondition selfMade{QStringLiteral("trim(basedata.PRODUCEDNATIONALITY) = ?"), {QStringLiteral("自制")}};
    // A NULL nationality compares as NULL under trim, so such machines fall into neither self-made
    // nor purchased but still count in the subtotal.
    const SqlCondition purchased{QStringLiteral("trim(basedata.PRODUCEDNATIONALITY) <> ?"), {QStringLiteral("自制")}};
    QList<Figure> figures;
    for (int c = 0; c < kClasses; ++c) {
        const SqlCondition cls = likeTerm(QStringLiteral("SORT"), QLatin1String(kClassPatterns[c]));
        // Three figures per class in the order subtotal, self-made, purchased, so figure c*3+m
        // matches classColumn(c, m).
        figures << countOf(cls) << countOf(andTerms({cls, selfMade})) << countOf(andTerms({cls, purchased}));
    }
    QList<SummaryRow> rows;
    for (const DepartmentFigures &d : departmentFigures(db, ownDepartments, figures, err)) {
        const QString name = d.department.name;
        SummaryRow row{name, {}};
        const FigureSums all = d.all();
        for (int c = 0; c < kClasses; ++c)
            for (int m = 0; m < 3; ++m) {
                const QVariant n = countCell(all.at(c * 3 + m));
                // Each cell becomes its own step, with a label such as name--合计--主要--自制.
                row.steps << SummaryStep{name + QStringLiteral("--合计--") + QString::fromUtf8(kClassTexts[c]) + QStringLiteral("--")
                                             + QString::fromUtf8(kMadeTexts[m]),
                                         {{classColumn(c, m), n, shownValue(n)}}};
            }
        for (int k = 0; k < kBigSortSlots; ++k) {
            // Slot cells use only figure c*3, the class subtotal. slots().value(k) gives a default
            // slot when k is past the end of the list.
            const FigureSums sums = d.slot(slots().value(k));
            for (int c = 0; c < kClasses; ++c) {
                const QVariant n = countCell(sums.at(c * 3));
                row.steps << SummaryStep{name + QStringLiteral("--") + slots().value(k).name + QStringLiteral("--")
                                             + QString::fromUtf8(kClassTexts[c]),
                                         {{slotColumn(k, c), n, shownValue(n)}}};
            }
        }
        rows << row;
    }
    return rows;
}

// The computed rows and the hooks are ignored, and the total is read back from the bigsort table
// itself.
RunEnd BigSortSummary::close(const QSqlDatabase &db, const QList<SummaryRow> &, const RunHooks &, DbError *err) const
{
    const QStringList cols = columns();
    QStringList sums;
    for (const QString &c : cols)
        sums << QStringLiteral("SUM(%1)").arg(c);
    DbError e;
    const QList<QVariantList> read = sql::readRows(db, QStringLiteral("SELECT %1 FROM bigsort").arg(sums.join(u',')), {}, &e);
    // An empty result leaves e empty, so the run completes without a total row.
    if (!e && !read.isEmpty()) {
        // Every column is totalled, the ten slots alike.
        QHash<QString, QVariant> total;
        for (int i = 0; i < cols.size(); ++i)
            total.insert(cols.at(i), countCell(read.first().at(i)));
        e = insertResultRow(db, *this, QStringLiteral("总计："), total);
    }
    if (err)
        *err = e;
    return e ? RunEnd::Failed : RunEnd::Completed;
}

QStringList bigSortCaptions(const QList<Slot> &slots)
{
    QStringList out{QStringLiteral("部门")};
    for (int c = 0; c < kClasses; ++c)
        for (int m = 0; m < 3; ++m)
            out << QStringLiteral("合计\n-") + QString::fromUtf8(kClassTexts[c]) + u'-' + QString::fromUtf8(kMadeTexts[m]);
    for (int k = 0; k < kBigSortSlots; ++k)
        for (int c = 0; c < kClasses; ++c)
            out << slots.value(k).name + QStringLiteral("\n-") + QString::fromUtf8(kClassTexts[c]);
    return out;
}

} // namespace qorva::ledger
