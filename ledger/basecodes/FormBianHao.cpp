/*
 * Lists the category numbers of jcsj_nbk and opens the add, change and delete dialogs for the
 * selected row. A delete is first put to CategoryNumbers, which may refuse it. Once the delete
 * dialog closes, afterDelete refreshes the list.
 */
#include "basecodes/FormBianHao.h"

#include "gui/MessageBox.h"
#include "basecodes/CategoryNumbers.h"
#include "basecodes/FieldLimits.h"
#include "basecodes/NumberDialogs.h"
#include "shared/Session.h"

namespace qorva::ledger {

namespace {
BaseCodeList::Setup setup()
{
    return {QStringLiteral("FormBianHao"),
            QStringLiteral("类别编号设置"),
            900,
            QStringLiteral("SELECT rowid AS rid, nbbh, nbmc FROM jcsj_nbk ORDER BY nbbh"),
            {{"nbbh", "类别编号", limits::kCategoryNumber}, {"nbmc", "类别名称", limits::kCategoryName}},
            QStringLiteral("提示：编号代码已被全部删除了！")};
}
} // namespace

FormBianHao::FormBianHao(Session &session, QWidget *owner) : BaseCodeList(session, owner, setup()) {}

void FormBianHao::addNew()
{
    runDialog<FormNumberAdd>(*this);
}

void FormBianHao::edit()
{
    runDialog<FormNumberEdit>(*this);
}

void FormBianHao::remove()
{
    DbError e;
    // A database error from the check is shown before any refusal is looked at, and either one
    // stops the delete dialog from opening.
    const Check refusal =
        CategoryNumbers(session().equipment()).checkDelete(currentValue(QStringLiteral("nbbh")).toString(), &e);
    if (e) {
        msg::warning(this, e.text);
        return;
    }
    if (refusal) {
        msg::warning(this, refusal->message);
        return;
    }
    runDialog<FormNumberDelete>(*this);
    afterDelete();
}

} // namespace qorva::ledger
