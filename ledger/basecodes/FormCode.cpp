/*
 * Shows the classification codes of itemcode, ordered by item, position and code, with the four
 * flags as tick columns, and opens the code dialogs. A delete of a row whose ifdelete is set is
 * refused here, before any dialog opens, with the message ItemCodes builds from the row's item and
 * code.
 */
#include "basecodes/FormCode.h"

#include "gui/MessageBox.h"
#include "basecodes/CodeDialogs.h"
#include "basecodes/FieldLimits.h"
#include "basecodes/ItemCodes.h"

namespace qorva::ledger {

namespace {
BaseCodeList::Setup setup()
{
    return {QStringLiteral("FormCode"),
            QStringLiteral("项目代码设置"),
            500,
            QStringLiteral("SELECT rowid AS rid, Item, code, Explain, CodeNo, ifdongtai, ifhuizong, ifzhejiu, ifdantai, "
                           "ifdelete FROM itemcode ORDER BY Item, CodeNo, code"),
            {{"Item", "项目名称", limits::kItem},
             {"code", "代码", limits::kCode},
             {"Explain", "代码说明", limits::kExplain},
             {"CodeNo", "属于第几位码", 2},
             {"ifdongtai", "是否可动态管理", 2, true},
             {"ifhuizong", "是否可状态管理", 2, true},
             {"ifzhejiu", "是否不参与折旧", 2, true},
             {"ifdantai", "是否不作为单台设备管理", 2, true}},
            QStringLiteral("提示：项目代码已被全部删除了！")};
}
} // namespace

FormCode::FormCode(Session &session, QWidget *owner) : BaseCodeList(session, owner, setup()) {}

void FormCode::addNew()
{
    runDialog<FormCodeAdd>(*this);
}

void FormCode::edit()
{
    runDialog<FormCodeEdit>(*this);
}

void FormCode::remove()
{
    // Only item and code are filled in, since deliveredMessage reads no other field of the code.
    if (currentValue(QStringLiteral("ifdelete")).toInt() != 0) {
        ItemCode c;
        c.item = currentValue(QStringLiteral("Item")).toString();
        c.code = currentValue(QStringLiteral("code")).toString();
        msg::warning(this, ItemCodes::deliveredMessage(c));
        return;
    }
    runDialog<FormCodeDelete>(*this);
    afterDelete();
}

} // namespace qorva::ledger
