// The list of plans, the tabs and the free-condition search.
#include "repairs/gui/FormNdwxjh.h"

#include "gui/MessageBox.h"
#include "picker/ConditionPanel.h"
#include "repairs/core/RepairPlanRowsModel.h"
#include "repairs/gui/WindowParts.h"
#include "shell/Submain.h"

#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTableView>

using namespace qorva;

namespace tarvel {

// The grid's current row goes straight to the model's lookup. With no current index that row is
// -1, and showPlan and the toolbar methods treat a null result as "no plan".
const PlanRow *FormNdwxjh::currentPlan() const { return m_rows->row(m_grid->selectionModel()->currentIndex().row()); }

// The keys are read first. If that fails, it returns false and leaves the rows and m_listCondition
// as they were. On success the model gets the keys and a reader that fetches plans by key, one
// page at a time, and the row of `jhdnm` is selected, or the first row when that plan is not in
// the list.
bool FormNdwxjh::reopenList(const SqlCondition &condition, qint64 jhdnm, DbError *err)
{
    DbError e;
    QList<qint64> keys = readPlanKeys(shared_connection(), m_kind.kind, condition, &e);
    // `err` is optional; the local error still decides the result.
    if (err)
        *err = e;
    if (e)
        return false;
    m_listCondition = condition;
    // The kind is copied so the page reader does not depend on m_kind later.
    const RepairPlanKind kind = m_kind.kind;
    m_rows->setKeys(std::move(keys), [kind](const QList<qint64> &page, DbError *pageErr) {
        return readPlansByKey(shared_connection(), kind, page, pageErr);
    });
    selectRow(m_rows->rowOrFirst(jhdnm));
    return true;
}

void FormNdwxjh::selectRow(int row)
{
    setCurrentGridRow(m_grid, row);
    if (m_mode == Mode::Browsing)
        showPlan(currentPlan());
}

void FormNdwxjh::currentRowChanged()
{
    if (m_mode == Mode::Browsing)
        step(PlanStep::RowChanged);
}

void FormNdwxjh::tabChanged(int index)
{
    // The tab is recorded before the mode check, so m_lastTab stays right while adding or editing.
    const int from = m_lastTab;
    m_lastTab = index;
    if (m_mode != Mode::Browsing)
        return;
    if (m_rows->rowCount() == 0)
        emptyDetail();
    else if (index == 0 && from != 0)
        showPlan(currentPlan());
}

void FormNdwxjh::runSearch()
{
    if (m_mode != Mode::Browsing) {
        m_mode = Mode::Browsing; // the pending plan or change is dropped
        setEntriesOpen(false);
    }
    DbError err;
    // Key 0 here selects the first row found.
    if (!reopenList(m_search->condition().sql(), 0, &err)) {
        msg::warning(this, err.text);
        return;
    }
    step(m_rows->rowCount() > 0 ? PlanStep::FindRows : PlanStep::FindEmpty);
    m_tabs->setCurrentIndex(1);
}

} // namespace tarvel
