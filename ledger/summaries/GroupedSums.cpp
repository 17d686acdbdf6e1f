/*
 * Reads the summary figures in one grouped statement and adds them up by category. groupedFigures
 * writes each figure as an aggregate, made conditional by its term, and returns each group's keys
 * and figures. FigureSums adds group figures while keeping a Null for a sum that saw no value.
 * categoryFigures reads the kind's categories and left-out codes, groups the remaining machines by
 * the head of their equipment number, and gives each category the sums of the groups its prefixes
 * match.
 */
#include "summaries/GroupedSums.h"

#include "core/Database.h"
#include "core/JetPattern.h"

#include <QSqlQuery>

namespace qorva::ledger {

Figure sumOf(const QString &field, const SqlCondition &term) { return Figure{Figure::Sum, field, term}; }

// COUNT over EQUIPMENTNO skips machines whose number is Null.
Figure countOf(const SqlCondition &term) { return Figure{Figure::Count, QStringLiteral("EQUIPMENTNO"), term}; }

QList<GroupRow> groupedFigures(const QSqlDatabase &db, const QString &from, const QStringList &keys,
                               const QList<Figure> &figures, const SqlCondition &where, DbError *err)
{
    SqlStatement s;
    // With no keys, a constant 0 takes the key place and the statement yields a single row, so the
    // figures start at column 1 instead of at nk.
    s.append(QStringLiteral("SELECT ") + (keys.isEmpty() ? QStringLiteral("0") : keys.join(QStringLiteral(", "))));
    for (const Figure &f : figures) {
        const QString agg = f.kind == Figure::Sum ? QStringLiteral("SUM") : QStringLiteral("COUNT");
        const QString field = QStringLiteral("basedata.") + f.field;
        if (f.term.isEmpty()) {
            s.append(QStringLiteral(", %1(%2)").arg(agg, field));
        } else {
            // The CASE has no ELSE, so non-matching machines give NULL, which SUM and COUNT
            // ignore; a group where no machine matches sums to Null.
            s.append(QStringLiteral(", %1(CASE WHEN ").arg(agg));
            // The term's bound values are appended in statement order, after those of any earlier
            // figure.
            s.append(f.term);
            s.append(QStringLiteral(" THEN %1 END)").arg(field));
        }
    }
    s.append(QStringLiteral(" FROM ") + from);
    if (!where.isEmpty())
        s.append(QStringLiteral(" WHERE ")).append(where);
    if (!keys.isEmpty())
        s.append(QStringLiteral(" GROUP BY ") + keys.join(QStringLiteral(", ")));

    DbError e;
    QList<GroupRow> out;
    {
        QSqlQuery q = sql::run(db, s.sql, s.binds, &e);
        const int nk = int(keys.size());
        const int first = keys.isEmpty() ? 1 : nk;
        while (!e && q.next()) {
            GroupRow g;
            for (int k = 0; k < nk; ++k)
                g.keys << q.value(k).toString();
            for (int f = 0; f < figures.size(); ++f)
                g.figures << q.value(first + f);
            out << g;
        }
    }
    if (err)
        *err = e;
    return out;
}

void FigureSums::add(const QVariantList &figures)
{
    for (int i = 0; i < figures.size() && i < m_sum.size(); ++i) {
        const QVariant &v = figures.at(i);
        // A Null figure leaves its slot untouched, so a slot that never receives a value stays
        // Null through at(). Figures beyond the count are ignored.
        if (v.isNull())
            continue;
        m_sum[i] += v.toDouble();
        m_has[i] = true;
    }
}

QList<CategoryFigures> categoryFigures(const QSqlDatabase &db, SummaryKind kind, const QList<Figure> &figures, DbError *err)
{
    DbError e;
    const QList<Category> categories = runCategories(db, kind, &e);
    // The left-out codes are read only when the categories were read without error.
    const SqlCondition inclusion = e ? SqlCondition{} : inclusionCondition(readLeftOut(db, kind, &e));
    QList<GroupRow> groups;
    // When there are no categories, the grouped read is skipped and the result is empty.
    if (!e && !categories.isEmpty())
        groups = groupedFigures(db, QStringLiteral("basedata"), {kNumberHead}, figures, inclusion, &e);
    QList<CategoryFigures> out;
    for (const Category &c : categories) {
        CategoryFigures f{c.name, FigureSums(int(figures.size()))};
        // One group can add to several categories when their prefixes overlap.
        for (const GroupRow &g : groups)
            if (matchesCategory(c.prefixes, g.keys.at(0)))
                f.sums.add(g.figures);
        out << f;
    }
    if (err)
        *err = e;
    // On any error the partial result is dropped.
    return e ? QList<CategoryFigures>{} : out;
}

SqlCondition likeTerm(const QString &column, const QString &jetPattern)
{
    return SqlCondition{QStringLiteral("basedata.%1 GLOB ?").arg(column), {*jetPatternToGlob(jetPattern)}};
}

SqlCondition notLikeTerm(const QString &column, const QString &jetPattern)
{
    return SqlCondition{QStringLiteral("basedata.%1 NOT GLOB ?").arg(column), {*jetPatternToGlob(jetPattern)}};
}

SqlCondition importedTerm()
{
    return SqlCondition{QStringLiteral("trim(basedata.PRODUCEDNATIONALITY) NOT IN (?, ?, ?, ?)"),
                        {QStringLiteral("国产"), QStringLiteral("中国"), QStringLiteral("自制"), QString(QLatin1String(""))}};
}

SqlCondition andTerms(const QList<SqlCondition> &terms)
{
    SqlCondition out;
    // Empty terms are skipped, so a list of only empty terms yields an empty condition.
    for (const SqlCondition &t : terms) {
        if (t.isEmpty())
            continue;
        if (!out.isEmpty())
            out.append(QStringLiteral(" AND "));
        out.append(t);
    }
    return out;
}

} // namespace qorva::ledger
