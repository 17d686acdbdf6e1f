/*
 * Builds the SQL for a free report from its printed fields, conditions and sort order. The full
 * row statement, the key-only statement and the page-by-keys statement share their select checks
 * from selectList and their FROM and WHERE from source, so they agree on which machines qualify.
 * The first two also share the ORDER BY. Conditions go through the picker's term builder under the
 * report's captions. Further functions convert stored terms to and from that builder, list a
 * column's distinct values, and write the older lower-case clause texts.
 */
#include "freereport/ReportStatement.h"

#include "freereport/ReportCatalogue.h"
#include "picker/ConditionFields.h"

#include <QSet>

namespace qorva::ledger {

namespace {

// Every ordering ends with this key, and every page of rows is read by it.
const QString kKey = QStringLiteral("basedata.EQUIPMENTID");
const QString kLink = QStringLiteral("basedata.BMNM = department.bmnm");

QString quotedAlias(const QString &caption)
{
    // Embedded double quotes are doubled, so a"b becomes "a""b".
    return QLatin1Char('"') + QString(caption).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// A caption the old clause format can hold as it is, unquoted.
bool plainAlias(const QString &caption)
{
    // Spaces and the listed punctuation force quoting. So does an empty caption or one starting
    // with a digit; for example 原值 stays bare.
    for (const QChar c : caption) {
        if (c.isSpace() || QStringLiteral(",'\"`[]()+-*/=<>;.").contains(c))
            return false;
    }
    return !caption.isEmpty() && !caption.at(0).isDigit();
}

bool usesDepartment(const FreeReport &r)
{
    const QList<CatalogueField> &cat = reportCatalogue();
    // A position outside the catalogue, including -1 for an unknown name, does not count as
    // department.
    auto inDepartment = [&](int k) {
        return k >= 0 && k < cat.size() && cat.at(k).table == QLatin1String("department");
    };
    for (int k : r.fields) {
        if (inDepartment(k))
            return true;
    }
    for (const ReportTerm &t : r.terms) {
        // Terms and the sort order name fields by column, so they are looked up through
        // cataloguePosition.
        if (inDepartment(cataloguePosition(t.field)))
            return true;
    }
    for (const ReportOrder &o : r.order) {
        if (inDepartment(cataloguePosition(o.field)))
            return true;
    }
    return false;
}

// FROM and WHERE of the report's statements: the machines (with their departments) that meet
// the condition, followed by `extra` (another condition joined with AND).
std::optional<SqlStatement> source(const FreeReport &r, const SqlCondition &extra, QString *refusal)
{
    QString why;
    // A condition the builder refuses stops the statement, and its reason is passed on as the
    // refusal.
    const std::optional<picker::TermCondition> condition = termConditionOf(r.terms, r.captions, &why);
    if (!condition) {
        if (refusal)
            *refusal = why;
        return std::nullopt;
    }
    // Department is joined when the report asks for it or when any field used lives there, so
    // those columns always have their table in FROM.
    const bool join = r.joinDepartment || usesDepartment(r);
    SqlStatement s;
    s.append(join ? QStringLiteral(" FROM basedata, department") : QStringLiteral(" FROM basedata"));
    // FoundMachines joins as a cross product, narrowed by the equality added to WHERE below.
    if (r.foundMachines)
        s.append(QStringLiteral(", FoundMachines"));
    SqlCondition where;
    // Skips empty conditions; the first one added gets WHERE and the rest get AND. For example: "
    // WHERE basedata.BMNM = department.bmnm AND (…)".
    auto add = [&](const SqlCondition &c) {
        if (c.isEmpty())
            return;
        where.append(where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND "));
        where.append(c);
    };
    if (join)
        add(SqlCondition{kLink, {}});
    if (!condition->isEmpty())
        add(condition->sql().parenthesised());
    if (r.foundMachines)
        add(SqlCondition{QStringLiteral("FoundMachines.EQUIPMENTID = basedata.EQUIPMENTID"), {}});
    // The caller's extra condition is joined last, after the report's own condition.
    add(extra);
    s.append(where);
    return s;
}

QString orderBy(const FreeReport &r)
{
    QStringList keys;
    for (const ReportOrder &o : r.order) {
        const int k = cataloguePosition(o.field);
        keys << qualifiedColumn(reportCatalogue().at(k)) + (o.descending ? QStringLiteral(" DESC") : QString());
    }
    // Rows of equal sort values stay in the search's order when the search found them, else in the
    // order of the ledger.
    if (r.foundMachines)
        keys << QStringLiteral("FoundMachines.Position");
    // The key comes last so the order is total, which lets the key list and the rows read by key
    // line up the same way every time.
    keys << kKey;
    return QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
}

// The select list of the printed fields; nothing when a field or its caption cannot be used.
std::optional<QString> selectList(const FreeReport &r, QString *refusal)
{
    auto refuse = [&](const QString &why) -> std::optional<QString> {
        if (refusal)
            *refusal = why;
        return std::nullopt;
    };
    if (r.fields.isEmpty())
        return refuse(kNoPrintedFields);
    QStringList items;
    QSet<QString> seen;
    for (int k : r.fields) {
        // Any position outside the catalogue is refused, and the message names its number.
        if (k < 0 || k >= kCatalogueSize)
            return refuse(QStringLiteral("报表中的字段 %1 不存在！").arg(k));
        const QString caption = k < r.captions.size() ? r.captions.at(k) : QString();
        if (caption.trimmed().isEmpty())
            return refuse(kEmptyCaption);
        // Case is ignored, so "Abc" and "abc" count as the same caption and the second is refused.
        if (seen.contains(caption.toLower()))
            return refuse(duplicateCaptionMessage(caption));
        seen.insert(caption.toLower());
        items << qualifiedColumn(reportCatalogue().at(k)) + QStringLiteral(" AS ") + quotedAlias(caption);
    }
    return items.join(QStringLiteral(", "));
}

} // namespace

QString duplicateCaptionMessage(const QString &caption)
{
    return QStringLiteral("字段名 “") + caption + QStringLiteral("” 已经存在，请输入新的字段名：");
}

picker::TermCondition reportTermCondition(const QStringList &captions)
{
    QList<picker::TermField> fields;
    const QList<CatalogueField> &cat = reportCatalogue();
    for (int k = 0; k < cat.size(); ++k) {
        const CatalogueField &f = cat.at(k);
        // A missing or empty caption falls back to the catalogue default, so every field has a
        // name in the builder.
        const QString caption = k < captions.size() && !captions.at(k).isEmpty() ? captions.at(k) : f.caption;
        fields.append(picker::TermField{caption, f.column, f.text ? picker::TermKind::Text : picker::TermKind::Plain});
    }
    picker::TermRules rules;
    rules.prefixPatterns = false;
    rules.engineWildcards = true;
    rules.blankNumberIsNull = true;
    rules.comparedWildcardsTranslated = false;
    return picker::TermCondition(fields, rules);
}

int termOperator(const QString &op)
{
    // The list's order against the builder's (" = ", " > ", " < ", " >= ", " <= ", " <> ", ...).
    static const int map[] = {0, 1, 2, 5, 3, 4, 6, 7};
    const int i = int(reportOperators().indexOf(op));
    return i < 0 ? -1 : map[i];
}

std::optional<picker::TermCondition> termConditionOf(const QList<ReportTerm> &terms, const QStringList &captions,
                                                     QString *error)
{
    picker::TermCondition c = reportTermCondition(captions);
    for (const ReportTerm &t : terms) {
        // Any logic other than "or", including that of the first term, joins with And.
        const picker::Join join = t.logic == QLatin1String("or") ? picker::Join::Or : picker::Join::And;
        if (!c.add(join, cataloguePosition(t.field), termOperator(t.op), t.value, error))
            return std::nullopt;
    }
    return c;
}

QList<ReportTerm> reportTerms(const picker::TermCondition &condition)
{
    QList<ReportTerm> out;
    for (const picker::ConditionTerm &t : condition.terms()) {
        ReportTerm r;
        // The first term is written as "and" whatever its join, since it has nothing before it to
        // join.
        r.logic = out.isEmpty() || t.join == picker::Join::And ? QStringLiteral("and") : QStringLiteral("or");
        r.field = condition.fields().at(t.field).column;
        // A reverse lookup through termOperator: the last operator mapping to the code wins, and
        // when none does, op stays empty.
        for (const QString &op : reportOperators()) {
            if (termOperator(op) == t.op)
                r.op = op;
        }
        r.value = t.value;
        out.append(r);
    }
    return out;
}

std::optional<SqlStatement> reportStatement(const FreeReport &r, QString *refusal)
{
    const std::optional<QString> items = selectList(r, refusal);
    // Source is built only when the select list passed, so the first refusal is the one reported.
    const std::optional<SqlStatement> from = items ? source(r, {}, refusal) : std::nullopt;
    if (!from)
        return std::nullopt;
    SqlStatement s{QStringLiteral("SELECT ") + *items, {}};
    return s.append(*from).append(orderBy(r));
}

std::optional<SqlStatement> reportKeysStatement(const FreeReport &r, QString *refusal)
{
    const std::optional<QString> items = selectList(r, refusal);
    const std::optional<SqlStatement> from = items ? source(r, {}, refusal) : std::nullopt;
    if (!from)
        return std::nullopt;
    // Uses the same FROM, WHERE and ORDER BY as reportStatement, so the keys arrive in print
    // order.
    SqlStatement s{QStringLiteral("SELECT ") + kKey, {}};
    return s.append(*from).append(orderBy(r));
}

std::optional<SqlStatement> reportRowsByKeys(const FreeReport &r, const QList<qint64> &keys, QString *refusal)
{
    const std::optional<QString> items = selectList(r, refusal);
    // One bound placeholder per key; three keys give "IN (?, ?, ?)".
    SqlCondition in{kKey + QStringLiteral(" IN ("), {}};
    for (int i = 0; i < keys.size(); ++i)
        in.append(i == 0 ? QStringLiteral("?") : QStringLiteral(", ?"), {keys.at(i)});
    in.append(QStringLiteral(")"));
    const std::optional<SqlStatement> from = items ? source(r, in, refusal) : std::nullopt;
    if (!from)
        return std::nullopt;
    // The key is selected first so rows can be filed by it. There is no ORDER BY, because the key
    // list already fixes the order.
    SqlStatement s{QStringLiteral("SELECT ") + kKey + QStringLiteral(", ") + *items, {}};
    return s.append(*from);
}

SqlStatement distinctValuesStatement(int position)
{
    const QString c = qualifiedColumn(reportCatalogue().at(position));
    // Always joins department and applies no report condition. Nulls and empty strings are dropped
    // and the values are sorted.
    return SqlStatement{QStringLiteral("SELECT DISTINCT %1 FROM basedata, department WHERE %2 AND %1 IS NOT NULL "
                                       "AND %1 <> '' ORDER BY %1")
                            .arg(c, kLink),
                        {}};
}

QString selectClauseText(const QList<int> &fields, const QStringList &captions)
{
    if (fields.isEmpty())
        return {};
    QStringList items;
    for (int k : fields) {
        // Positions outside the catalogue are skipped silently here, where selectList refuses
        // them.
        if (k < 0 || k >= kCatalogueSize)
            continue;
        const QString caption = k < captions.size() ? captions.at(k) : QString();
        items << reportCatalogue().at(k).column + QStringLiteral(" as ") +
                     (plainAlias(caption) ? caption : quotedAlias(caption));
    }
    return QStringLiteral("select ") + items.join(QLatin1Char(',')) +
           QStringLiteral(" from basedata,department where basedata.bmnm=department.bmnm");
}

QString whereClauseText(const QList<ReportTerm> &terms)
{
    QString out;
    for (int i = 0; i < terms.size(); ++i) {
        const ReportTerm &t = terms.at(i);
        const int k = cataloguePosition(t.field);
        QString value;
        // Text values are quoted with inner single quotes doubled, so O'Neil becomes 'O''Neil'.
        // Number values go in raw, and a blank one becomes Null.
        if (k >= 0 && reportCatalogue().at(k).text)
            value = QLatin1Char('\'') + QString(t.value).replace(QLatin1Char('\''), QStringLiteral("''")) +
                    QLatin1Char('\'');
        else
            value = t.value.trimmed().isEmpty() ? QStringLiteral("Null") : t.value;
        // The first term is prefixed " and " so it follows the select clause's join condition;
        // later terms use their own logic word.
        out += (i == 0 ? QStringLiteral(" and ") : QLatin1Char(' ') + t.logic + QLatin1Char(' ')) + t.field +
               QLatin1Char(' ') + t.op + QLatin1Char(' ') + value;
    }
    return out;
}

QString orderClauseText(const QList<ReportOrder> &order)
{
    if (order.isEmpty())
        return {};
    QStringList keys;
    for (const ReportOrder &o : order)
        keys << o.field + (o.descending ? QStringLiteral(" desc") : QString());
    return QStringLiteral(" order by ") + keys.join(QLatin1Char(','));
}

} // namespace qorva::ledger
