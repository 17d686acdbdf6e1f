/*
 * Shows the departments, ordered by number, and opens their add, change and delete dialogs without
 * checks of its own; after the delete dialog, afterDelete refreshes the list.
 */
#include "basecodes/FormDepartment.h"

#include "basecodes/DepartDialogs.h"
#include "basecodes/FieldLimits.h"

namespace qorva::ledger {

namespace {
BaseCodeList::Setup setup()
{
    // The number column takes the change dialog's width, and the query leaves out the row whose
    // number is 'X@#'.
    return {QStringLiteral("FormDepartment"),
            QStringLiteral("使用部门设置"),
            1000,
            QStringLiteral("SELECT bmnm, Number, Department, memo, Depart FROM department WHERE Number <> 'X@#' "
                           "ORDER BY Number"),
            {{"Number", "部门编号", limits::kDepartmentNumberEdit},
             {"Department", "部门名称", limits::kDepartmentName},
             {"memo", "备注", limits::kDepartmentMemo}},
            QStringLiteral("提示：使用部门已被全部删除了！")};
}
} // namespace

FormDepartment::FormDepartment(Session &session, QWidget *owner) : BaseCodeList(session, owner, setup()) {}

void FormDepartment::addNew()
{
    runDialog<FormDepartAdd>(*this);
}

void FormDepartment::edit()
{
    runDialog<FormDepartEdit>(*this);
}

void FormDepartment::remove()
{
    runDialog<FormDepartDelete>(*this);
    afterDelete();
}

} // namespace qorva::ledger
