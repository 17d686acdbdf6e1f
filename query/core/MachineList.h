#pragma once
#include "core/PagedRows.h"
#include "picker/SqlCondition.h"

#include <QStringList>
#include <QVariant>

namespace quillet {

// The orders of the machine list: the database's own (by key), or the sort box's entries.
enum class MachineSort { None, Number, Name, Department };

// The sort box's entries, in their order: "设备编号", "设备名称", "使用部门".
const QStringList &sortCaptions();
// The order an entry of the sort box stands for; nothing for any other text (an empty one too).
std::optional<MachineSort> sortOfCaption(const QString &text);

// The machines with a department (an inner join with `department`), with their key, number, name,
// model, pattern, department display name and department number, meeting `condition` (always in
// parentheses; its values bound) when it is not empty, in the order `sort`. "使用部门" orders by
// the department's number, so "0102" comes after "01" and before "02".
PagedSource machineListSource(const qorva::SqlCondition &condition, MachineSort sort);

// The query window's caption for a machine: "设备查询", 8 blanks, number, 2 blanks, name, 2 blanks,
// model, a Null taken as empty text.
QString machineCaption(const QVariant &number, const QVariant &name, const QVariant &model);

} // namespace quillet
