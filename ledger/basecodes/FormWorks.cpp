/*
 * Shows the company record of Works and opens its dialogs. Unlike the other lists it sets its
 * buttons from the row count itself, so a second record cannot be started from here.
 */
#include "basecodes/FormWorks.h"

#include "basecodes/FieldLimits.h"
#include "basecodes/WorksDialogs.h"

#include <QPushButton>

namespace qorva::ledger {

namespace {
BaseCodeList::Setup setup()
{
    return {QStringLiteral("FormWorks"),
            QStringLiteral("单位信息设置"),
            1000,
            QStringLiteral("SELECT WorksNO, WorksName, WorksAddress, Phone, Person FROM Works ORDER BY rowid"),
            {{"WorksNO", "单位编号", limits::kWorksNo},
             {"WorksName", "单位名称", limits::kWorksName},
             {"WorksAddress", "单位地址", limits::kWorksAddress},
             {"Phone", "联系电话", limits::kPhone},
             {"Person", "联系人", limits::kPerson}},
            QString()};
}
} // namespace

FormWorks::FormWorks(Session &session, QWidget *owner) : BaseCodeList(session, owner, setup()) {}

void FormWorks::updateButtons()
{
    const bool rows = rowCount() > 0;
    m_add->setEnabled(!rows);
    m_edit->setEnabled(rows);
    m_delete->setEnabled(rows);
}

void FormWorks::addNew()
{
    runDialog<FormWorksAdd>(*this);
}

void FormWorks::edit()
{
    runDialog<FormWorksEdit>(*this);
}

// No afterDelete follows here, because the delete dialog rereads the list itself before it closes.
void FormWorks::remove()
{
    runDialog<FormWorksDelete>(*this);
}

} // namespace qorva::ledger
