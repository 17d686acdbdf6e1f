#pragma once
#include "SqlCondition.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace qorva::picker {

// The classification-code columns of `basedata` and their widths.
enum class CodeColumn { Sort, Label, Character };
int codeWidth(CodeColumn column);
QString codeColumnSql(CodeColumn column); // BASEDATA."SORT", ...
// The code column of an `itemcode` item ("类别", "标识", anything else "特征").
CodeColumn codeColumnOfItem(const QString &item);

// A code character to leave out: its column, its position (`itemcode.CodeNo`) and the code.
struct Exclusion {
    CodeColumn column = CodeColumn::Sort;
    QString codeNo;
    QString code;
};

// The choices of the page "组合条件查询". An empty code stands for "<无>" (any character there);
// empty texts and an empty department add nothing.
struct CombinedInput {
    std::array<QString, 3> sort;
    std::array<QString, 3> label;
    std::array<QString, 2> character;
    QString number;   // pattern for EQUIPMENTNO, as typed
    QString name;     // pattern for EQUIPMENTNAME
    QString dateFrom; // pattern for DATEFROM
    QString depart;   // department display name
    QList<Exclusion> excluded;
};

// The condition over BASEDATA and Department: the three code patterns (which require code
// strings of exactly 3, 3 and 2 characters), the typed patterns, the department and the
// exclusions, joined with " and ". Nothing when a typed pattern cannot be used.
std::optional<SqlCondition> combinedCondition(const CombinedInput &in, QString *error = nullptr);

// A LIKE pattern of `width` characters holding `code` at `position` (1-based) and "_" elsewhere;
// empty when the position lies outside the width.
QString codePositionPattern(int width, int position, const QString &code);

} // namespace qorva::picker
