#pragma once
#include "SqlCondition.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qorva::picker {

// The fields of the free condition: what the user picks in the field list, the column it stands
// for and whether values are compared as text or as numbers. The columns belong to `basedata`,
// except DEPART, the display name of the machine's department.
enum class FieldKind { Text, Number };

struct Field {
    QString caption;
    QString column;
    FieldKind kind;
};

const QList<Field> &freeFields();

// The operators of the free condition as the list shows them (" = ", ..., " Like ", " Not Like ").
// The last two exist for text fields only.
const QStringList &operatorCaptions();
inline constexpr int kOperatorCount = 8;
inline constexpr int kNumberOperatorCount = 6;

// The number that the leading numeric characters of `text` give, 0 when there are none
// ("12.5kg" gives 12.5, "kg" gives 0). Blanks are ignored, as the old number reading did.
double leadingNumber(const QString &text);
// Whether that number is a figure an amount box may store: from 0 to num::kMaxFigure (a run of
// digits too long to be held reads 0 above, and is refused here).
bool leadingFigureFits(const QString &text);
// A number written in plain decimal, without exponent or trailing zeros.
QString plainDecimal(double value);

// One row of a free condition: a field, an operator and the value as typed.
struct Term {
    int field = 0;    // index into freeFields()
    int op = 0;       // index into operatorCaptions()
    QString value;
};

// A term for the current choices; nothing when the value is empty (such a row adds nothing).
std::optional<Term> makeTerm(int field, int op, const QString &value);

// The term as SQL with its value bound. A pattern of " Like " / " Not Like " is matched as the
// user typed it ("%" any run, "_" one character, "[..]" a class); a malformed pattern gives
// nothing and `error` tells why.
std::optional<SqlCondition> termSql(const Term &term, QString *error = nullptr);
// The term as the user reads it: caption, operator and value ("设备编号 = 'A1'").
QString termDisplay(const Term &term);

// The message for a pattern that cannot be used.
QString badPatternMessage(const QString &pattern);

} // namespace qorva::picker
