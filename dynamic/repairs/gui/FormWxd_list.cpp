// The order list, the tabs and the free-condition search.
#include "repairs/gui/FormWxd.h"

#include "gui/MessageBox.h"
#include "picker/ConditionPanel.h"
#include "repairs/core/OrderRowsModel.h"
#include "repairs/gui/WindowParts.h"
#include "shell/Submain.h"

#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTableView>

using namespace qorva;

namespace tarvel {

const OrderRow *FormWxd::currentOrder() const { return m_orders->row(m_grid->selectionModel()->currentIndex().row()); }

// Reads the matching keys first; on a read error the list, its stored condition and the selection
// are left as they were. On success the condition is kept in m_listCondition for later rereads
// (undo, delete, a dialog finding the order gone), the model is given the keys and a loader it
// calls for each page of keys, and the row rowOrFirst gives for wxdnm is selected.
bool FormWxd::reopenOrders(const SqlCondition &condition, qint64 wxdnm, DbError *err)
{
    DbError e;
    QList<qint64> keys = readOrderKeys(shared_connection(), condition, &e);
    // err gets e whether or not the read failed, so a caller's error is overwritten with the
    // outcome.
    if (err)
        *err = e;
    if (e)
        return false;
    m_listCondition = condition;
    m_orders->setKeys(std::move(keys), [](const QList<qint64> &page, DbError *pageErr) {
        return readOrdersByKey(shared_connection(), page, pageErr);
    });
    selectOrder(m_orders->rowOrFirst(wxdnm));
    return true;
}

void FormWxd::selectOrder(int row)
{
    setCurrentGridRow(m_grid, row);
    // Only while browsing does a selection refill the boxes, so an add or edit in progress keeps
    // what the user typed.
    if (m_mode == Mode::Browsing)
        showOrder(currentOrder());
}

void FormWxd::tabChanged(int index)
{
    const int from = m_lastTab;
    // m_lastTab is updated before the mode check so it stays right while adding or editing too.
    m_lastTab = index;
    if (m_mode != Mode::Browsing)
        return;
    if (m_orders->rowCount() == 0)
        clearBoxes();
    else if (index == 0 && from != 0)
        showOrder(currentOrder());
}

void FormWxd::runSearch()
{
    m_mode = Mode::Browsing; // an order begun is dropped
    DbError err;
    const bool ok = reopenOrders(m_search->condition().sql(), 0, &err);
    // applyState runs before the warning, so the window has left adding or editing even when the
    // search fails.
    applyState();
    if (!ok) {
        msg::warning(this, err.text);
        return;
    }
    m_tabs->setCurrentIndex(1);
}

} // namespace tarvel
