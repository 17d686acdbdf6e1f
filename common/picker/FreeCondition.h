#pragma once
#include "ConditionFields.h"
#include "SqlCondition.h"

#include <QList>

#include <optional>

namespace qorva::picker {

// The free condition built row by row with "并 且" and "或": a disjunction of conjunctions.
// Rows joined with "并 且" before the first "或" form the first group; each "或" opens a new group
// and later "并 且" rows join the last group. Rendered, a single group reads "A and B"; several
// read "(A and B) or (C) or (D and E)". The first row may come with "或": it then simply starts
// the first group.
class FreeCondition {
public:
    void addAnd(const Term &term);
    void addOr(const Term &term);
    void clear() { m_groups.clear(); }

    bool isEmpty() const { return m_groups.isEmpty(); }
    // True once "或" has wrapped the condition in parentheses.
    bool grouped() const { return m_groups.size() > 1; }
    const QList<QList<Term>> &groups() const { return m_groups; }

    // The condition with its values bound; nothing when a pattern cannot be used (`error` says why).
    std::optional<SqlCondition> sql(QString *error = nullptr) const;
    // The same condition in field captions, as the user reads it.
    QString display() const;

private:
    QList<QList<Term>> m_groups;
};

// What the free page hands on when "查  找" is pressed: the built condition in parentheses; else,
// with no value typed, every machine that has a number; else the one row of the current choices.
std::optional<SqlCondition> freeSearchCondition(const FreeCondition &free, const std::optional<Term> &current,
                                                QString *error = nullptr);

} // namespace qorva::picker
