/*
 * Keeps a list of terms, each a field index, an operator index and a typed value, and renders it
 * two ways. shown() builds the caption text, and sql() builds the bound SQL, joining the terms
 * left to right with And/Or. add() and replaceFrom() validate a term before storing it, so both
 * renderings can index m_fields and the operator tables without further checks. TermRules decides
 * how prefix patterns, wildcards and blank numbers are treated. machineTermFields maps
 * freeFields() onto term fields.
 */
#include "TermCondition.h"

#include "ConditionFields.h"
#include "core/Numbers.h"

#include <algorithm>

namespace qorva::picker {

namespace {

// Indexed by op for the comparison operators only; op values from kNumberOperatorCount upward are
// the pattern operators and never reach this table.
const char *const kComparisons[kNumberOperatorCount] = {"=", ">", "<", ">=", "<=", "<>"};

bool isPattern(int op) { return op >= kNumberOperatorCount; }

bool hasWildcard(const QString &v) { return v.contains(QLatin1Char('*')) || v.contains(QLatin1Char('?')); }

// A text term's value as the condition holds it: with "*" appended for a prefix match, and for a
// pick-list entry without its blanks where it is shown (and, as the rules say, where the "*" is
// appended).
struct TextValue {
    QString shown;
    QString query;
    bool pattern = false;
};

// Worked example: a PickList value " ab " with Like and the default rules gives shown "ab*" and
// query "ab*". With trimPickPrefix false, query is " ab *". With a comparison operator both keep
// the value unchanged apart from trimming shown.
TextValue textValue(const TermField &f, const TermRules &rules, int op, const QString &v)
{
    const bool pick = f.kind == TermKind::PickList;
    TextValue out{pick ? v.trimmed() : v, v, isPattern(op)};
    // "%" and "_" count as wildcards only when the engine's own wildcards are enabled; then "a%"
    // gets no "*" appended.
    const bool wildcard = hasWildcard(v) || (rules.engineWildcards && (v.contains(QLatin1Char('%')) || v.contains(QLatin1Char('_'))));
    if (out.pattern && rules.prefixPatterns && !wildcard) {
        out.shown += QLatin1Char('*');
        out.query = (pick && rules.trimPickPrefix ? v.trimmed() : v) + QLatin1Char('*');
    }
    return out;
}

// "*" any run, "?" one character; everything else literal, the engine's own wildcards too
// unless `engineWildcards`.
QString likePattern(const QString &v, bool engineWildcards)
{
    QString out;
    out.reserve(v.size() + 1);
    for (const QChar c : v) {
        if (c == QLatin1Char('*'))
            out += QLatin1Char('%');
        else if (c == QLatin1Char('?'))
            out += QLatin1Char('_');
        else {
            // A backslash is always escaped, since the pattern is sent with ESCAPE '\'.
            if (c == QLatin1Char('\\') || (!engineWildcards && (c == QLatin1Char('%') || c == QLatin1Char('_'))))
                out += QLatin1Char('\\');
            out += c;
        }
    }
    return out;
}

QString quotedColumn(const TermField &f) { return QLatin1Char('"') + f.column + QLatin1Char('"'); }

} // namespace

QList<TermField> machineTermFields(const QStringList &columns)
{
    auto term = [](const Field &f) {
        // The DEPART column is always a pick list, whatever its field kind; other text fields are
        // Text and every other kind is Plain.
        const TermKind kind = f.column == QStringLiteral("DEPART") ? TermKind::PickList
                              : f.kind == FieldKind::Text           ? TermKind::Text
                                                                    : TermKind::Plain;
        return TermField{f.caption, f.column, kind};
    };
    QList<TermField> out;
    if (columns.isEmpty()) {
        for (const Field &f : freeFields())
            out.append(term(f));
        return out;
    }
    // The result follows the order of `columns`; unknown names add nothing, and a name given twice
    // adds its field twice.
    for (const QString &column : columns) {
        for (const Field &f : freeFields()) {
            if (f.column == column)
                out.append(term(f));
        }
    }
    return out;
}

bool offersPatterns(TermKind kind) { return kind == TermKind::Text || kind == TermKind::PickList; }

bool TermCondition::add(Join join, int field, int op, const QString &value, QString *error)
{
    // Passing the current count as the index drops no term and appends.
    return replaceFrom(int(m_terms.size()), join, field, op, value, error);
}

bool TermCondition::replaceFrom(int index, Join join, int field, int op, const QString &value, QString *error)
{
    // Every check comes before m_terms is touched, so a refused term leaves the condition as it
    // was.
    if (field < 0 || field >= m_fields.size() || op < 0 || op >= kOperatorCount
        || (isPattern(op) && !offersPatterns(m_fields.at(field).kind))) {
        if (error)
            *error = QStringLiteral("无效的过程调用或参数！");
        return false;
    }
    // A blank value passes only when blankNumberIsNull is set; otherwise it must parse as a
    // number.
    if (m_fields.at(field).kind == TermKind::Plain && !isBlankNull(value) && !num::parseNumber(value)) {
        if (error)
            *error = kValueNotANumber;
        return false;
    }
    // Worked example: with three terms and index 1, term 0 stays and the new term becomes term 1;
    // a negative index clears everything, and an index past the end keeps every term.
    m_terms.resize(std::clamp<qsizetype>(index, 0, m_terms.size()));
    m_terms.append(ConditionTerm{join, field, op, value});
    return true;
}

QString TermCondition::shown() const
{
    QString out;
    for (int i = 0; i < m_terms.size(); ++i) {
        const ConditionTerm &t = m_terms.at(i);
        const TermField &f = m_fields.at(t.field);
        // The first term's join is never printed.
        if (i > 0)
            out += t.join == Join::And ? QStringLiteral(" And ") : QStringLiteral(" Or ");
        out += f.caption + operatorCaptions().at(t.op);
        switch (f.kind) {
        case TermKind::Plain:
            // With blankNumberIsNull set, a blank value reads as Null.
            out += isBlankNull(t.value) ? QStringLiteral("Null") : t.value;
            break;
        case TermKind::YesNo:
            out += QLatin1Char('\'') + t.value + QLatin1Char('\'');
            break;
        case TermKind::Text:
        case TermKind::PickList:
            out += QLatin1Char('\'') + textValue(f, m_rules, t.op, t.value).shown + QLatin1Char('\'');
            break;
        }
    }
    return out;
}

SqlCondition TermCondition::sql() const
{
    SqlCondition out;
    for (int i = 0; i < m_terms.size(); ++i) {
        const ConditionTerm &t = m_terms.at(i);
        const TermField &f = m_fields.at(t.field);
        if (i > 0)
            out.append(t.join == Join::And ? QStringLiteral(" And ") : QStringLiteral(" Or "));
        const QString column = quotedColumn(f);
        switch (f.kind) {
        case TermKind::Plain:
            out.append(column + QLatin1Char(' ') + QLatin1String(kComparisons[t.op]) + QStringLiteral(" ?"),
                       {isBlankNull(t.value) ? QVariant() : QVariant(*num::parseNumber(t.value))});
            break;
        case TermKind::YesNo:
            out.append(column + QLatin1Char(' ') + QLatin1String(kComparisons[t.op]) + QStringLiteral(" ?"),
                       {t.value == QStringLiteral("是") ? 1 : 0});
            break;
        case TermKind::Text:
        case TermKind::PickList: {
            const TextValue v = textValue(f, m_rules, t.op, t.value);
            if (v.pattern) {
                // The first pattern operator is Like; any later one is Not Like.
                const QString op = t.op == kNumberOperatorCount ? QStringLiteral(" LIKE ") : QStringLiteral(" NOT LIKE ");
                out.append(column + op + QStringLiteral("? ESCAPE '\\'"), {likePattern(v.query, m_rules.engineWildcards)});
            } else {
                // Wildcards of either kind are plain characters here; letter case does not count,
                // as with the old engine.
                QString literal = v.query;
                if (m_rules.comparedWildcardsTranslated)
                    literal.replace(QLatin1Char('*'), QLatin1Char('%')).replace(QLatin1Char('?'), QLatin1Char('_'));
                out.append(column + QLatin1Char(' ') + QLatin1String(kComparisons[t.op]) + QStringLiteral(" ? COLLATE NOCASE"),
                           {literal});
            }
            break;
        }
        }
    }
    return out;
}

} // namespace qorva::picker
