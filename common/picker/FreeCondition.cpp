/*
 * Stores the free condition as a list of and-groups and renders it through one walker twice, as
 * bound SQL and as display text, so both show the same joins and parentheses.
 */
#include "FreeCondition.h"

namespace qorva::picker {

void FreeCondition::addAnd(const Term &term)
{
    if (m_groups.isEmpty())
        m_groups.append(QList<Term>());
    m_groups.last().append(term);
}

void FreeCondition::addOr(const Term &term) { m_groups.append(QList<Term>{term}); }

namespace {

template <typename Piece, typename Join>
void render(const QList<QList<Term>> &groups, Piece piece, Join join)
{
    // Parentheses appear only with two or more groups: [[A,B]] reads "A and B", [[A,B],[C]] reads
    // "(A and B) or (C)".
    const bool several = groups.size() > 1;
    for (int g = 0; g < groups.size(); ++g) {
        if (g > 0)
            join(QStringLiteral(" or "));
        if (several)
            join(QStringLiteral("("));
        for (int t = 0; t < groups.at(g).size(); ++t) {
            if (t > 0)
                join(QStringLiteral(" and "));
            // A piece returning false ends the whole walk at once; sql() then throws away the
            // partial text.
            if (!piece(groups.at(g).at(t)))
                return;
        }
        if (several)
            join(QStringLiteral(")"));
    }
}

} // namespace

std::optional<SqlCondition> FreeCondition::sql(QString *error) const
{
    SqlCondition out;
    bool ok = true;
    render(
        m_groups,
        [&](const Term &t) {
            const std::optional<SqlCondition> s = termSql(t, error);
            // Assigns false to ok and returns it, stopping render().
            if (!s)
                return ok = false;
            out.append(*s);
            return true;
        },
        [&](const QString &text) { out.append(text); });
    if (!ok)
        return std::nullopt;
    return out;
}

QString FreeCondition::display() const
{
    QString out;
    render(
        m_groups,
        [&](const Term &t) {
            out += termDisplay(t);
            return true;
        },
        [&](const QString &text) { out += text; });
    return out;
}

std::optional<SqlCondition> freeSearchCondition(const FreeCondition &free, const std::optional<Term> &current,
                                                QString *error)
{
    if (!free.isEmpty()) {
        const std::optional<SqlCondition> s = free.sql(error);
        if (!s)
            return std::nullopt;
        return s->parenthesised();
    }
    // Nothing built and no usable current row: LIKE '%' matches every non-null equipment number.
    if (!current)
        return SqlCondition{QStringLiteral("\"EQUIPMENTNO\" LIKE '%'"), {}};
    return termSql(*current, error);
}

} // namespace qorva::picker
