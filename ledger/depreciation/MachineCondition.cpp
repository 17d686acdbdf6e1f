/*
 * Turns a MachineCondition, a list of field, operator and value rows, into an SQL condition over
 * basedata and department with bound values, and into a caption string for the user. Both walk the
 * rows in order and look up each row's field in residualConditionFields() by index. They share
 * textValue, so a Like value without wildcards gets a trailing "*" in both forms. sql() maps "*"
 * and "?" to SQL's "%" and "_", and it fails on the first number field whose value does not parse.
 */
#include "ledger/depreciation/MachineCondition.h"

#include "core/Numbers.h"

namespace qorva::ledger {

namespace {

// Indexed by int(ConditionOp), so its order must follow the enum: Equal at 0 through NotLike at 7.
const char *const kOperatorSql[] = {" = ", " > ", " < ", " >= ", " <= ", " <> ", " LIKE ", " NOT LIKE "};

bool isPattern(ConditionOp op) { return op == ConditionOp::Like || op == ConditionOp::NotLike; }

// DEPART is the only column read from department, through its "Depart" column. Every other column
// is quoted and read from basedata; for example, VALUE becomes basedata."VALUE".
QString columnSql(const ConditionField &f)
{
    const QString column = QLatin1String(f.column);
    if (column == QLatin1String("DEPART"))
        return QStringLiteral("department.\"Depart\"");
    return QStringLiteral("basedata.\"%1\"").arg(column);
}

// The value of a text row: a Like row without "*" or "?" gets a "*" (begins with).
QString textValue(const ConditionTerm &t)
{
    // Example: a Like row with "A1" becomes "A1*", which sql() then binds as "A1%". A value such
    // as "A?1" is left as it is.
    if (isPattern(t.op) && !t.value.contains(QLatin1Char('*')) && !t.value.contains(QLatin1Char('?')))
        return t.value + QLatin1Char('*');
    return t.value;
}

QString wildcards(QString v)
{
    return v.replace(QLatin1Char('*'), QLatin1Char('%')).replace(QLatin1Char('?'), QLatin1Char('_'));
}

QString joiner(ConditionJoin j) { return j == ConditionJoin::And ? QStringLiteral(" And ") : QStringLiteral(" Or "); }

} // namespace

const QList<ConditionField> &residualConditionFields()
{
    static const QList<ConditionField> fields{
        {"设备编号", "EQUIPMENTNO", true},
        {"设备名称", "EQUIPMENTNAME", true},
        {"型号", "MODEL", true},
        {"规格", "PATTERN", true},
        {"出厂日期", "PRODUCEDDATE", true},
        {"生产国别", "PRODUCEDNATIONALITY", true},
        {"生产厂名", "PRODUCEDWORKS", true},
        {"出厂编号", "PRODUCEDSN", true},
        {"安装年月", "INSTALLEDDATE", true},
        {"始用年月", "DATEFROM", true},
        {"机械复杂系数", "MACHINEQUOTIETY", false},
        {"电气复杂系数", "ELECTRICQUOTIETY", false},
        {"电动机台数", "ELECTROMOTORNUMBER", false},
        {"电动机总功率", "TOTALPOWER", false},
        {"原值", "VALUE", false},
        {"使用部门", "DEPART", true},
        {"类别", "SORT", true},
        {"标识", "LABEL", true},
        {"特征", "CHARACTER", true},
        {"耐用年限", "LIFESPAN", false},
        {"已折旧额", "DEPRECIATEDVALUE", false},
        {"月折旧额", "MONTHDEPRECIATIONVALUE", false},
        {"月折旧率", "MONTHDEPRECIATIONRATE", false},
        {"新度系数", "NEWQUOTIETY", false},
        {"主电动机台数", "MAINMOTORNUMBER", false},
        {"主电动机功率", "MAINMOTORPOWER", false},
        {"残值率", "canzhi", false},
    };
    return fields;
}

const QStringList &conditionOperatorCaptions()
{
    static const QStringList ops{QStringLiteral(" = "),  QStringLiteral(" > "),  QStringLiteral(" < "),
                                 QStringLiteral(" >= "), QStringLiteral(" <= "), QStringLiteral(" <> "),
                                 QStringLiteral(" Like "), QStringLiteral(" Not Like ")};
    return ops;
}

std::optional<SqlCondition> MachineCondition::sql(QString *error) const
{
    SqlCondition out;
    for (const ConditionTerm &t : terms) {
        // t.field must be a valid index into residualConditionFields(); at() is the only check.
        const ConditionField &f = residualConditionFields().at(t.field);
        QVariant value;
        // A pattern operator always binds a string, even on a number field, so its wildcards reach
        // the LIKE.
        if (f.text || isPattern(t.op)) {
            value = wildcards(textValue(t));
        } else {
            const std::optional<double> n = num::parseNumber(t.value);
            if (!n) {
                if (error)
                    *error = QStringLiteral("“%1”不是有效的数值！").arg(t.value);
                return std::nullopt;
            }
            value = *n;
        }
        // The first row's joiner is never written, because out is still empty at that point.
        if (!out.isEmpty())
            out.append(t.join == ConditionJoin::And ? QStringLiteral(" and ") : QStringLiteral(" or "));
        // text compares without regard to letter case, as the ledger always did
        const bool nocase = f.text && !isPattern(t.op);
        out.append(columnSql(f) + QLatin1String(kOperatorSql[int(t.op)]) + QStringLiteral("?")
                       + (nocase ? QStringLiteral(" COLLATE NOCASE") : QString()),
                   {value});
    }
    return out;
}

QString MachineCondition::display() const
{
    QString out;
    for (const ConditionTerm &t : terms) {
        const ConditionField &f = residualConditionFields().at(t.field);
        // Only the 使用部门 value is trimmed before it is shown.
        QString value = t.field == kDepartField ? t.value.trimmed() : t.value;
        // Text values are shown in single quotes, with the same implied "*" as the query, as in
        // 设备编号 Like 'A*'. Number values are shown unquoted.
        if (f.text)
            value = QLatin1Char('\'') + textValue(ConditionTerm{t.join, t.field, t.op, value}) + QLatin1Char('\'');
        if (!out.isEmpty())
            out += joiner(t.join);
        out += QString::fromUtf8(f.caption) + conditionOperatorCaptions().at(int(t.op)) + value;
    }
    return out;
}

} // namespace qorva::ledger
