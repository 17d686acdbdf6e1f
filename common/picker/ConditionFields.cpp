/*
 * Defines the fields and operators of the free condition and turns a term (field, operator, typed
 * value) into SQL and into display text. Indices into freeFields() and operatorCaptions() link the
 * pieces: makeTerm checks them, and termSql and termDisplay then index without checks. Numeric
 * values go through readLeadingNumber, which keeps only the leading number of the text.
 */
#include "ConditionFields.h"

#include "core/JetPattern.h"
#include "core/Numbers.h"

#include <cmath>
#include <optional>

namespace qorva::picker {

const QList<Field> &freeFields()
{
    using K = FieldKind;
    // Term::field indexes this list, so its order fixes what each index means; inserting or moving
    // an entry changes which column an existing index picks.
    static const QList<Field> fields{
        {QStringLiteral("设备编号"), QStringLiteral("EQUIPMENTNO"), K::Text},
        {QStringLiteral("设备名称"), QStringLiteral("EQUIPMENTNAME"), K::Text},
        {QStringLiteral("型号"), QStringLiteral("MODEL"), K::Text},
        {QStringLiteral("规格"), QStringLiteral("PATTERN"), K::Text},
        {QStringLiteral("出厂日期"), QStringLiteral("PRODUCEDDATE"), K::Text},
        {QStringLiteral("生产国别"), QStringLiteral("PRODUCEDNATIONALITY"), K::Text},
        {QStringLiteral("生产厂名"), QStringLiteral("PRODUCEDWORKS"), K::Text},
        {QStringLiteral("出厂编号"), QStringLiteral("PRODUCEDSN"), K::Text},
        {QStringLiteral("安装年月"), QStringLiteral("INSTALLEDDATE"), K::Text},
        {QStringLiteral("始用年月"), QStringLiteral("DATEFROM"), K::Text},
        {QStringLiteral("使用部门"), QStringLiteral("DEPART"), K::Text},
        {QStringLiteral("类别"), QStringLiteral("SORT"), K::Text},
        {QStringLiteral("标识"), QStringLiteral("LABEL"), K::Text},
        {QStringLiteral("特征"), QStringLiteral("CHARACTER"), K::Text},
        {QStringLiteral("原值"), QStringLiteral("VALUE"), K::Number},
        {QStringLiteral("净值"), QStringLiteral("PUREVALUE"), K::Number},
        {QStringLiteral("耐用年限"), QStringLiteral("LIFESPAN"), K::Number},
        {QStringLiteral("机械复杂系数"), QStringLiteral("MACHINEQUOTIETY"), K::Number},
        {QStringLiteral("电气复杂系数"), QStringLiteral("ELECTRICQUOTIETY"), K::Number},
        {QStringLiteral("电动机台数"), QStringLiteral("ELECTROMOTORNUMBER"), K::Number},
        {QStringLiteral("电动机总功率"), QStringLiteral("TOTALPOWER"), K::Number},
        {QStringLiteral("主电动机台数"), QStringLiteral("MAINMOTORNUMBER"), K::Number},
        {QStringLiteral("主电动机功率"), QStringLiteral("MAINMOTORPOWER"), K::Number},
        {QStringLiteral("初始折旧额"), QStringLiteral("nextljzj"), K::Number},
        {QStringLiteral("已折旧额"), QStringLiteral("DEPRECIATEDVALUE"), K::Number},
        {QStringLiteral("月折旧额"), QStringLiteral("MONTHDEPRECIATIONVALUE"), K::Number},
        {QStringLiteral("月折旧率"), QStringLiteral("MONTHDEPRECIATIONRATE"), K::Number},
        {QStringLiteral("新度系数"), QStringLiteral("NEWQUOTIETY"), K::Number},
        {QStringLiteral("残值率"), QStringLiteral("canzhi"), K::Number},
        {QStringLiteral("重量"), QStringLiteral("weight"), K::Number},
    };
    return fields;
}

const QStringList &operatorCaptions()
{
    // The first kNumberOperatorCount captions serve every field; the last two are the pattern
    // operators and must stay at the end, matching kOperatorSql and isPatternOperator.
    static const QStringList ops{QStringLiteral(" = "),  QStringLiteral(" > "),  QStringLiteral(" < "),
                                 QStringLiteral(" >= "), QStringLiteral(" <= "), QStringLiteral(" <> "),
                                 QStringLiteral(" Like "), QStringLiteral(" Not Like ")};
    return ops;
}

namespace {

// SQL of the operators, in the order of operatorCaptions(); the pattern operators match with GLOB
// on a translated pattern.
const char *const kOperatorSql[kOperatorCount] = {"=", ">", "<", ">=", "<=", "<>", "GLOB", "NOT GLOB"};

bool isPatternOperator(int op) { return op >= kNumberOperatorCount; }

} // namespace

namespace {

// leadingNumber; nullopt when the number cannot be held (an overflow).
std::optional<double> readLeadingNumber(const QString &text)
{
    // Blanks are dropped anywhere, not only at the ends, so "1 2" reads as 12.
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            s += c;
    }
    int i = 0;
    const int n = int(s.size());
    auto digit = [&](int k) { return k < n && s.at(k) >= QLatin1Char('0') && s.at(k) <= QLatin1Char('9'); };
    if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
        ++i;
    bool any = false;
    while (digit(i)) {
        ++i;
        any = true;
    }
    if (i < n && s.at(i) == QLatin1Char('.')) {
        ++i;
        while (digit(i)) {
            ++i;
            any = true;
        }
    }
    // No digit before or after the point (as in "", "+", "." or "kg") gives 0 rather than nothing.
    if (!any)
        return 0.0;
    int end = i;
    // An exponent counts only when digits follow it.
    if (i < n && (s.at(i) == QLatin1Char('e') || s.at(i) == QLatin1Char('E') || s.at(i) == QLatin1Char('d')
                  || s.at(i) == QLatin1Char('D'))) {
        int j = i + 1;
        if (j < n && (s.at(j) == QLatin1Char('+') || s.at(j) == QLatin1Char('-')))
            ++j;
        if (digit(j)) {
            while (digit(j))
                ++j;
            // Without exponent digits end stays before the letter: "5e" and "5e+" read 5.
            end = j;
        }
    }
    QString number = s.left(end);
    number.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    bool ok = false;
    const double v = number.toDouble(&ok);
    // An exponent too large for a double, such as "1e400", fails or gives infinity; both give
    // nothing, which callers read as an overflow.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

double leadingNumber(const QString &text) { return readLeadingNumber(text).value_or(0.0); }

bool leadingFigureFits(const QString &text)
{
    const std::optional<double> v = readLeadingNumber(text);
    // Nothing (an overflow) and negative values do not fit.
    return v && *v >= 0 && *v <= num::kMaxFigure;
}

QString plainDecimal(double value)
{
    // Also catches -0.0, so it never prints as "-0".
    if (value == 0.0)
        return QStringLiteral("0");
    // Whole numbers below 1e15 in size print through qint64, so 42.0 gives "42" with no point.
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    // Others get 15 fixed decimals with trailing zeros and a bare point removed: 2.5 gives
    // "2.500000000000000", then "2.5".
    QString s = QString::number(value, 'f', 15);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}

std::optional<Term> makeTerm(int field, int op, const QString &value)
{
    // These checks make field and op valid indices for termSql and termDisplay, which do not check
    // them.
    if (value.isEmpty() || field < 0 || field >= freeFields().size() || op < 0 || op >= kOperatorCount)
        return std::nullopt;
    const bool number = freeFields().at(field).kind == FieldKind::Number;
    // Number fields accept only the six comparison operators.
    if (number && isPatternOperator(op))
        return std::nullopt;
    return Term{field, op, value};
}

QString badPatternMessage(const QString &pattern)
{
    return QStringLiteral("“%1”不是有效的匹配模式！").arg(pattern);
}

std::optional<SqlCondition> termSql(const Term &term, QString *error)
{
    const Field &f = freeFields().at(term.field);
    const QString column = QLatin1Char('"') + f.column + QLatin1Char('"');
    const QString op = QString::fromLatin1(kOperatorSql[term.op]);
    // Number fields bind the leading number of the value, so "abc" compares as 0 and "12kg" as 12.
    if (f.kind == FieldKind::Number)
        return SqlCondition{column + QLatin1Char(' ') + op + QStringLiteral(" ?"), {leadingNumber(term.value)}};
    if (isPatternOperator(term.op)) {
        // The Like syntax is translated to GLOB syntax; an untranslatable pattern sets `error`
        // when given and yields nothing.
        const std::optional<QString> glob = jetPatternToGlob(term.value, PatternDialect::Ansi);
        if (!glob) {
            if (error)
                *error = badPatternMessage(term.value);
            return std::nullopt;
        }
        return SqlCondition{column + QLatin1Char(' ') + op + QStringLiteral(" ?"), {*glob}};
    }
    // Text compares without regard to letter case, as the old engine did.
    return SqlCondition{column + QLatin1Char(' ') + op + QStringLiteral(" ? COLLATE NOCASE"), {term.value}};
}

QString termDisplay(const Term &term)
{
    const Field &f = freeFields().at(term.field);
    const QString &op = operatorCaptions().at(term.op);
    // Number values are shown as their leading number in plain decimal, so "12.50kg" shows 12.5;
    // text values are shown in single quotes as typed.
    if (f.kind == FieldKind::Number)
        return f.caption + op + plainDecimal(leadingNumber(term.value));
    return f.caption + op + QLatin1Char('\'') + term.value + QLatin1Char('\'');
}

} // namespace qorva::picker
