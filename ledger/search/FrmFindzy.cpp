/*
 * Builds a free condition for the search window with a ConditionPanel over the free-query terms.
 * Value lists come from the distinct values of a field's column, read only when the panel asks for
 * them, and departments are offered as pick entries. "查找" writes the panel's SQL to the owner's
 * wheresql, sets ifOK and closes.
 */
#include "search/FrmFindzy.h"

#include "gui/MessageBox.h"
#include "picker/ConditionPanel.h"
#include "picker/PickerLists.h"
#include "search/FindCondition.h"
#include "search/FrmFind.h"
#include "shared/Session.h"

#include <QVBoxLayout>

namespace qorva::ledger {

FrmFindzy::FrmFindzy(FrmFind &owner) : LedgerDialog(&owner, Status::OwnerAndOwn), m_owner(owner)
{
    setObjectName(QStringLiteral("FrmFindzy"));
    setWindowTitle(QStringLiteral("自由组合查询"));
    picker::ConditionPanelNames names;
    names.andCaption = QStringLiteral("并且(And)");
    names.orCaption = QStringLiteral("或(Or)");
    names.clearCaption = QStringLiteral("清空");
    names.findCaption = QStringLiteral("查找");
    m_panel = new picker::ConditionPanel(freeQueryTerms(), names, this);
    const QSqlDatabase db = owner.session().equipment();
    // The database is captured by value, so each request queries it at that moment; on failure the
    // warning is shown and whatever values came back are still returned.
    m_panel->setValueSource([this, db](const picker::TermField &f) {
        DbError e;
        const QStringList values = picker::distinctValues(db, f.column, &e);
        if (e)
            msg::warning(this, e.text);
        return values;
    });
    connect(m_panel, &picker::ConditionPanel::findRequested, this, &FrmFindzy::find);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(m_panel);
    resize(640, 320);

    DbError e;
    m_panel->setPickEntries(picker::departmentNames(db, &e));
    m_panel->reset();
    m_owner.ifOK = false;
    // The department error is warned after reset, so the panel opens either way.
    if (e)
        msg::warning(this, e.text);
}

void FrmFindzy::find()
{
    m_owner.wheresql = m_panel->condition().sql();
    m_owner.ifOK = true;
    accept();
}

} // namespace qorva::ledger
