#pragma once
#include "core/DbError.h"

#include <QString>

namespace tarvel {

// An unexpected error of a main operation of the accident, fault and repair windows:
// "未知的错误：" followed by the error number, two blanks and the engine's description. A row
// another program deleted before the save is no unexpected error: its text stands alone.
inline QString unknownErrorText(const qorva::DbError &e)
{
    if (e.isRowGone())
        return e.text;
    return QStringLiteral("未知的错误：%1  %2").arg(e.code).arg(e.text);
}

// "\"<label>\"不能为空！" and "\"<label>\"不能重复！": a required entry left blank, a name taken.
inline QString notEmptyMessage(const QString &label)
{
    return QStringLiteral("\"") + label + QStringLiteral("\"不能为空！");
}
inline QString notRepeatedMessage(const QString &label)
{
    return QStringLiteral("\"") + label + QStringLiteral("\"不能重复！");
}

} // namespace tarvel
