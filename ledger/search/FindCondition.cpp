/*
 * Builds the search window's conditions and the statements that run them over basedata joined to
 * department. findCondition turns the typed fields into AND-ed terms with their values bound, and
 * freeQueryCondition wraps a free query the same way. Both add exclusionCondition's NOT LIKE
 * terms. The statements put their SELECT lists before the shared join and the condition and order
 * by orderSql, so keys, row places and totals all cover the same rows.
 */
#include "search/FindCondition.h"

#include "core/Database.h"
#include "core/JetPattern.h"
#include "core/Numbers.h"
#include "picker/ConditionFields.h"

namespace qorva::ledger {

namespace {

const QString kAnd = QStringLiteral(" AND ");
// The join already opens WHERE, so where() attaches a condition with AND.
const QString kBaseFrom = QStringLiteral(" FROM basedata, department WHERE basedata.BMNM = department.bmnm");

void addTerm(SqlCondition &out, const QString &text, const QVariantList &binds = {})
{
    if (!out.isEmpty())
        out.append(kAnd);
    out.append(text, binds);
}

// Builds a LIKE pattern with one character per position: _ for a blank position, otherwise the
// first character of that code, made literal; codes {"A", "", "C"} give "A_C".
template <std::size_t N>
void addCodeTerm(SqlCondition &out, picker::CodeColumn column, const std::array<QString, N> &codes)
{
    QString pattern;
    bool any = false;
    for (const QString &c : codes) {
        if (c.isEmpty()) {
            pattern += QLatin1Char('_');
        } else {
            pattern += likeLiteral(c.left(1));
            any = true;
        }
    }
    // All-blank codes add no term; a pattern of only _ would still keep just the values exactly N
    // characters long.
    if (any)
        addTerm(out, picker::codeColumnSql(column) + QStringLiteral(" LIKE ? ESCAPE '\\'"), {pattern});
}

bool addPrefixTerm(SqlCondition &out, const QString &column, const QString &text, QString *error)
{
    if (text.isEmpty())
        return true;
    // The trailing * makes the typed text a prefix, so "0012" matches every number that begins
    // with it. A text the translation refuses sets the pattern message and stops.
    const std::optional<QString> glob = jetPatternToGlob(text + QLatin1Char('*'));
    if (!glob) {
        if (error)
            *error = picker::badPatternMessage(text);
        return false;
    }
    addTerm(out, column + QStringLiteral(" GLOB ?"), {*glob});
    return true;
}

QString where(const SqlCondition &condition)
{
    // The leading AND and the parentheses keep an OR inside the condition from escaping the join.
    return condition.isEmpty() ? QString() : QStringLiteral(" AND (") + condition.sql + QLatin1Char(')');
}

} // namespace

std::optional<QString> departmentNumber(const QSqlDatabase &db, const QString &depart, DbError *err)
{
    // Several departments may share a display name, and the lowest number wins. No matching row,
    // or a failed read, gives nullopt.
    const QList<QVariantList> rows = sql::readRows(
        db, QStringLiteral("SELECT \"Number\" FROM department WHERE Depart = ? ORDER BY \"Number\" LIMIT 1"), {depart}, err);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().at(0).toString();
}

std::optional<SqlCondition> findCondition(const FindInput &in, QString *error)
{
    SqlCondition out;
    if (!in.depart.isEmpty()) {
        // The condition widens to every number beginning with departNumber only when
        // sub-departments are asked for and the number is of level one; otherwise the display name
        // must match exactly.
        if (in.withSubDepartments && isLevelOneNumber(in.departNumber))
            addTerm(out, QStringLiteral("department.\"Number\" LIKE ? ESCAPE '\\'"),
                    {likeLiteral(in.departNumber) + QLatin1Char('%')});
        else
            addTerm(out, QStringLiteral("department.Depart = ?"), {in.depart});
    }
    // The || short-circuits, so the first bad pattern stops the build and error names that text.
    if (!addPrefixTerm(out, QStringLiteral("basedata.EQUIPMENTNO"), in.number, error)
        || !addPrefixTerm(out, QStringLiteral("basedata.EQUIPMENTNAME"), in.name, error)
        || !addPrefixTerm(out, QStringLiteral("basedata.DATEFROM"), in.dateFrom, error))
        return std::nullopt;
    addCodeTerm(out, picker::CodeColumn::Sort, in.sort);
    addCodeTerm(out, picker::CodeColumn::Label, in.label);
    addCodeTerm(out, picker::CodeColumn::Character, in.character);
    const SqlCondition exclusions = exclusionCondition(in.excluded);
    if (!exclusions.isEmpty())
        addTerm(out, exclusions.sql, exclusions.binds);
    return out;
}

SqlCondition exclusionCondition(const QList<picker::Exclusion> &excluded)
{
    SqlCondition out;
    for (const picker::Exclusion &x : excluded) {
        // codeNo is read as a whole number from 0 to 9, and anything parseWhole refuses counts as
        // 0.
        const int position = int(num::parseWhole(x.codeNo, 0, 9).value_or(0));
        const QString pattern = picker::codePositionPattern(picker::codeWidth(x.column), position, x.code.left(1));
        // An exclusion whose pattern comes out empty is skipped.
        if (!pattern.isEmpty())
            addTerm(out, picker::codeColumnSql(x.column) + QStringLiteral(" NOT LIKE ? ESCAPE '\\'"), {pattern});
    }
    return out;
}

picker::TermCondition freeQueryTerms()
{
    picker::TermRules rules;
    rules.comparedWildcardsTranslated = false;
    return picker::TermCondition(picker::machineTermFields(), rules);
}

SqlCondition freeQueryCondition(const SqlCondition &free, const QList<picker::Exclusion> &excluded)
{
    SqlCondition out;
    // A blank free query is dropped. Otherwise it is parenthesised so its ORs stay grouped before
    // the exclusions are ANDed on.
    if (!free.sql.trimmed().isEmpty())
        out = free.parenthesised();
    const SqlCondition exclusions = exclusionCondition(excluded);
    if (!exclusions.isEmpty()) {
        if (!out.isEmpty())
            out.append(kAnd);
        out.append(exclusions);
    }
    return out;
}

SqlStatement resultKeysStatement(const SqlCondition &condition, const SortOrder &order)
{
    return SqlStatement{QStringLiteral("SELECT basedata.EQUIPMENTID") + kBaseFrom + where(condition)
                            + QStringLiteral(" ORDER BY ") + orderSql(order),
                        condition.binds};
}

SqlStatement resultPlacesStatement(const SqlCondition &condition, const SortOrder &order)
{
    // row_number over the same order gives each key its 1-based place in the ordered result list.
    return SqlStatement{QStringLiteral("SELECT basedata.EQUIPMENTID, row_number() OVER (ORDER BY ") + orderSql(order)
                            + QLatin1Char(')') + kBaseFrom + where(condition),
                        condition.binds};
}

SqlStatement pickedKeysStatement(const SortOrder &order)
{
    // This statement lists the rows marked with renxuan = 1 and takes no condition, so it has
    // nothing to bind.
    return SqlStatement{QStringLiteral("SELECT basedata.EQUIPMENTID") + kBaseFrom
                            + QStringLiteral(" AND basedata.renxuan = 1 ORDER BY ") + orderSql(order),
                        {}};
}

SqlStatement totalsStatement(const SqlCondition &condition)
{
    // count(EQUIPMENTNO) counts only rows with a number. Each sum is NULL over no rows, unlike the
    // TOTAL used for the prints. Readers take the eleven values by position.
    return SqlStatement{QStringLiteral("SELECT count(basedata.EQUIPMENTNO), sum(basedata.\"VALUE\"), "
                                       "sum(basedata.PUREVALUE), sum(basedata.MACHINEQUOTIETY), "
                                       "sum(basedata.ELECTRICQUOTIETY), sum(basedata.TOTALPOWER), "
                                       "sum(basedata.ELECTROMOTORNUMBER), sum(basedata.DEPRECIATEDVALUE), "
                                       "sum(basedata.MAINMOTORNUMBER), sum(basedata.MAINMOTORPOWER), "
                                       "sum(basedata.MONTHDEPRECIATIONVALUE)")
                            + kBaseFrom + where(condition),
                        condition.binds};
}

} // namespace qorva::ledger
