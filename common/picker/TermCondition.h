#pragma once
#include "SqlCondition.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qorva::picker {

// A free condition built term by term with "并 且" and "或", as the record, plan, order and
// depreciation windows build theirs: each term is a field from the window's fixed list, an
// operator from the fixed list (operatorCaptions() of ConditionFields.h) and a value. The terms
// are joined with " And " / " Or " one after the other, without parentheses, so the engine binds
// And before Or. The condition is kept in two forms: the text the user reads (captions) and the
// SQL (columns, every value bound).

// How a field takes and compares its value.
enum class TermKind {
    Text,     // a text column: compared as text; " Like " and " Not Like " are offered
    Plain,    // a number column: the value must read as a number
    YesNo,    // a yes/no column: the value "是" compares with 1, any other with 0
    PickList, // a text column whose value comes from a fixed pick list (departments): as Text, and
              // the text shown takes the entry without its leading and trailing blanks
};

struct TermField {
    QString caption;
    QString column; // a column of the window's query, from its fixed list in code
    TermKind kind = TermKind::Text;
};

// Whether the operator list offers " Like " and " Not Like " while a field of `kind` is chosen.
bool offersPatterns(TermKind kind);

enum class Join { And, Or };

struct ConditionTerm {
    Join join = Join::And; // how the term joins the terms before it (unused for the first)
    int field = 0;         // index into the builder's fields
    int op = 0;            // index into operatorCaptions()
    QString value;         // as typed or picked
};

// The message for a value that a plain field cannot take (letters in a number field).
inline const QString kValueNotANumber = QStringLiteral("类型不匹配。");

// The rules in which the windows that build terms differ.
struct TermRules {
    // A pick-list entry that gets the "*" of a prefix match is matched without its leading and
    // trailing blanks (true), or as chosen, blanks included (false).
    bool trimPickPrefix = true;
    // " Like " and " Not Like " with a value that holds no wildcard match it as a prefix (a "*"
    // is appended), or as it stands (false).
    bool prefixPatterns = true;
    // "%" and "_" typed in a pattern are wildcards, as "*" and "?" are (true), or match only
    // themselves (false).
    bool engineWildcards = false;
    // A plain field with an empty value compares with Null, which matches no row (true), or the
    // empty value is refused as no number (false).
    bool blankNumberIsNull = false;
    // "*" and "?" in the value of " = " and the other comparisons are sent as "%" and "_", which
    // such a comparison takes as plain characters (true, the care programs' conditions), or the
    // value is compared exactly as typed (false, the ledger's search and free reports).
    bool comparedWildcardsTranslated = true;
};

// The fields of the machine condition (freeFields() of ConditionFields.h) as term fields, 使用部门
// taking its value from the department pick list: all of them in the list's order, or those of
// `columns` in that order.
QList<TermField> machineTermFields(const QStringList &columns = {});

class TermCondition {
public:
    TermCondition() = default;
    explicit TermCondition(QList<TermField> fields, TermRules rules = {}) : m_fields(std::move(fields)), m_rules(rules) {}

    const QList<TermField> &fields() const { return m_fields; }

    // Adds a term joined by `join`. A plain field whose value is not a number, an operator the
    // field does not offer or a field outside the list is refused: false, `error` says why, and
    // the condition stays as it was.
    bool add(Join join, int field, int op, const QString &value, QString *error = nullptr);
    // The same for the term at `index` (at most the number of terms; a larger one appends): it
    // takes the place of the term there and the terms after it are dropped, so a term being
    // built can be rewritten as its field, operator or value change.
    bool replaceFrom(int index, Join join, int field, int op, const QString &value, QString *error = nullptr);
    void clear() { m_terms.clear(); }

    bool isEmpty() const { return m_terms.isEmpty(); }
    const QList<ConditionTerm> &terms() const { return m_terms; }

    // The condition in field captions: "停机台时 > 8 Or 发生日期 Like '2003.05*'". A text value
    // stands between single quotes; " Like " and " Not Like " with a value holding neither "*" nor
    // "?" get a "*" appended (a prefix match).
    QString shown() const;
    // The condition in columns, each value bound; empty when there is no term. In a pattern
    // (" Like ", " Not Like ") "*" and "?" are the engine's "%" and "_", and "%", "_" and "\"
    // typed match only themselves (unless the rules say otherwise); " = " and the other
    // comparisons take the text as typed, or with "*" and "?" sent as "%" and "_" where the
    // rules say so.
    SqlCondition sql() const;

private:
    bool isBlankNull(const QString &value) const { return m_rules.blankNumberIsNull && value.trimmed().isEmpty(); }

    QList<TermField> m_fields;
    TermRules m_rules;
    QList<ConditionTerm> m_terms;
};

} // namespace qorva::picker
