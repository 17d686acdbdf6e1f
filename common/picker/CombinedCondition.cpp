/*
 * Builds the search condition of the combined code page: fixed-width LIKE patterns over the three
 * code columns, GLOB tests for the typed patterns, a department match and a NOT LIKE test for each
 * usable exclusion. Exclusions reuse the width and single-position pattern helpers.
 */
#include "CombinedCondition.h"

#include "ConditionFields.h"
#include "core/JetPattern.h"
#include "core/Numbers.h"

namespace qorva::picker {

int codeWidth(CodeColumn column) { return column == CodeColumn::Character ? 2 : 3; }

QString codeColumnSql(CodeColumn column)
{
    switch (column) {
    case CodeColumn::Sort:
        return QStringLiteral("BASEDATA.\"SORT\"");
    case CodeColumn::Label:
        return QStringLiteral("BASEDATA.\"LABEL\"");
    case CodeColumn::Character:
        break;
    }
    return QStringLiteral("BASEDATA.\"CHARACTER\"");
}

CodeColumn codeColumnOfItem(const QString &item)
{
    if (item == QStringLiteral("类别"))
        return CodeColumn::Sort;
    if (item == QStringLiteral("标识"))
        return CodeColumn::Label;
    return CodeColumn::Character;
}

QString codePositionPattern(int width, int position, const QString &code)
{
    if (position < 1 || position > width)
        return {};
    QString out;
    for (int p = 1; p <= width; ++p)
        out += p == position ? likeLiteral(code) : QStringLiteral("_");
    return out;
}

namespace {

template <std::size_t N>
QString positionsPattern(const std::array<QString, N> &codes)
{
    QString out;
    // An empty choice is "_" (any character); otherwise only the first character counts.
    for (const QString &c : codes)
        out += c.isEmpty() ? QStringLiteral("_") : likeLiteral(c.left(1));
    return out;
}

bool appendTyped(SqlCondition &out, const QString &column, const QString &pattern, QString *error)
{
    if (pattern.isEmpty())
        return true;
    const std::optional<QString> glob = jetPatternToGlob(pattern, PatternDialect::Ansi);
    if (!glob) {
        if (error)
            *error = badPatternMessage(pattern);
        return false;
    }
    out.append(QStringLiteral(" and ") + column + QStringLiteral(" GLOB ?"), {*glob});
    return true;
}

} // namespace

std::optional<SqlCondition> combinedCondition(const CombinedInput &in, QString *error)
{
    const QString like = QStringLiteral(" LIKE ? ESCAPE '\\'");
    SqlCondition out;
    // Only the first part lacks " and ". The three code patterns are always added, even when every
    // code is empty.
    out.append(codeColumnSql(CodeColumn::Sort) + like, {positionsPattern(in.sort)});
    out.append(QStringLiteral(" and ") + codeColumnSql(CodeColumn::Label) + like, {positionsPattern(in.label)});
    out.append(QStringLiteral(" and ") + codeColumnSql(CodeColumn::Character) + like,
               {positionsPattern(in.character)});
    // Evaluation stops at the first unusable pattern, so `error` names that one.
    if (!appendTyped(out, QStringLiteral("BASEDATA.\"EQUIPMENTNO\""), in.number, error)
        || !appendTyped(out, QStringLiteral("BASEDATA.\"EQUIPMENTNAME\""), in.name, error)
        || !appendTyped(out, QStringLiteral("BASEDATA.\"DATEFROM\""), in.dateFrom, error))
        return std::nullopt;
    if (!in.depart.isEmpty())
        out.append(QStringLiteral(" and Department.\"Depart\" = ?"), {in.depart});
    for (const Exclusion &x : in.excluded) {
        // When parseWhole gives no value the position is 0; that, or a position past the column's
        // width (3, or 2 for the character column), yields an empty pattern and the exclusion is
        // dropped.
        const int position = int(num::parseWhole(x.codeNo, 0, 9).value_or(0));
        const QString pattern = codePositionPattern(codeWidth(x.column), position, x.code);
        if (!pattern.isEmpty())
            out.append(QStringLiteral(" and ") + codeColumnSql(x.column) + QStringLiteral(" NOT LIKE ? ESCAPE '\\'"),
                       {pattern});
    }
    return out;
}

} // namespace qorva::picker
