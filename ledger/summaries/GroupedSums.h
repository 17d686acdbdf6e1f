#pragma once
#include "core/DbError.h"
#include "picker/SqlCondition.h"
#include "summaries/SummaryDefinitions.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace qorva::ledger {

// The summaries read the ledger once per run: one grouped statement whose figures are
// conditional sums ("SUM(CASE WHEN <term> THEN <field> END)") over the groups the summary adds up
// into its cells, in place of one aggregate query per cell.

// A figure of the grouped statement: a sum of `field` or a count of equipment numbers over the
// machines that satisfy `term` (empty: every machine of the group).
struct Figure {
    enum Kind { Sum, Count };
    Kind kind = Sum;
    QString field; // a column of basedata from the summary's fixed list
    SqlCondition term;
};
Figure sumOf(const QString &field, const SqlCondition &term = {});
Figure countOf(const SqlCondition &term = {});

// One group: its key texts (Null keys as null texts) and its figures (Null where no machine of the
// group had a value).
struct GroupRow {
    QStringList keys;
    QVariantList figures;
};

// "SELECT keys, figures FROM <from> WHERE <where> GROUP BY keys": `from` is basedata, alone or
// joined to department; `keys` are SQL expressions from the summary's code.
QList<GroupRow> groupedFigures(const QSqlDatabase &db, const QString &from, const QStringList &keys,
                               const QList<Figure> &figures, const SqlCondition &where, DbError *err);

// Adds up figures of several groups: a sum over no value stays Null, as the engine's sum would.
class FigureSums {
public:
    explicit FigureSums(int count) : m_sum(count, 0.0), m_has(count, false) {}
    void add(const QVariantList &figures);
    bool has(int i) const { return m_has.at(i); }
    double value(int i) const { return m_sum.at(i); }
    QVariant at(int i) const { return m_has.at(i) ? QVariant(m_sum.at(i)) : QVariant(); }

private:
    QVector<double> m_sum;
    QVector<bool> m_has;
};

// The figures of each category item of `kind` (read at the run's start), from one reading of the
// machines under the kind's left-out codes grouped by the first three characters of their
// equipment number: a category adds up the groups its category numbers begin.
struct CategoryFigures {
    QString name;
    FigureSums sums;
};
QList<CategoryFigures> categoryFigures(const QSqlDatabase &db, SummaryKind kind, const QList<Figure> &figures, DbError *err);
// The key of those groups.
inline const QString kNumberHead = QStringLiteral("substr(basedata.EQUIPMENTNO, 1, 3)");

// Terms the summaries share. Patterns are the engine's old wildcards, matched without regard to
// letter case and bound.
SqlCondition likeTerm(const QString &column, const QString &jetPattern);
SqlCondition notLikeTerm(const QString &column, const QString &jetPattern);
// The machine is imported: its trimmed country of make is none of 国产, 中国, 自制 and not empty
// (a Null country is not imported).
SqlCondition importedTerm();
SqlCondition andTerms(const QList<SqlCondition> &terms); // the non-empty terms joined with AND

} // namespace qorva::ledger
