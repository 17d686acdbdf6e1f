// The list of records, the free-condition query, the tabs and the dialogs opened from the list.
#include "accidents/gui/FormShigu.h"

#include "accidents/core/RecordRowsModel.h"
#include "accidents/gui/FormshiguPrint.h"
#include "accidents/gui/FormshiguWxView.h"
#include "gui/MessageBox.h"
#include "gui/Modal.h"
#include "picker/ConditionPanel.h"
#include "repairs/gui/Form_wxjh.h"
#include "repairs/gui/Placement.h"
#include "repairs/gui/WindowParts.h"
#include "shell/Submain.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace qorva;

namespace tarvel {

// The grid's current index gives the row number; the model maps it to a record.
const RecordRow *FormShigu::currentRecord() const
{
    return m_rows->row(m_grid->selectionModel()->currentIndex().row());
}

// The keys are read first; when that fails, neither the remembered condition nor the model
// changes.
bool FormShigu::reopenList(const SqlCondition &condition, qint64 nm, DbError *err)
{
    DbError e;
    QList<qint64> keys = readRecordKeys(shared_connection(), m_kind, condition, &e);
    // The caller's error is set on success too, so it ends cleared.
    if (err)
        *err = e;
    if (e)
        return false;
    // Only a condition that read without error is kept, so requery and undo rerun the last good
    // one.
    m_listCondition = condition;
    const RecordKind &kind = m_kind;
    // The model gets all keys and a function that reads the records of one page of keys.
    m_rows->setKeys(std::move(keys), [&kind](const QList<qint64> &page, DbError *pageErr) {
        return readRecordsByKey(shared_connection(), kind, page, pageErr);
    });
    selectRow(m_rows->rowOrFirst(nm));
    return true;
}

// While adding or editing, only the grid moves; the form keeps the user's entries.
void FormShigu::selectRow(int row)
{
    setCurrentGridRow(m_grid, row);
    if (m_mode == Mode::Viewing)
        showRecord(currentRecord());
    setPlanButtons();
}

void FormShigu::requery(qint64 nm)
{
    DbError err;
    reopenList(m_listCondition, nm, &err);
    if (err)
        showError(err);
}

void FormShigu::currentRowChanged() { setPlanButtons(); }

// The last tab is tracked in every mode, so the first switch after editing is still seen
// correctly.
void FormShigu::tabChanged(int index)
{
    const int from = m_lastTab;
    m_lastTab = index;
    if (m_mode != Mode::Viewing)
        return;
    if (m_rows->rowCount() == 0)
        emptyForm();
    else if (index == 0 && from != 0)
        showRecord(currentRecord());
}

void FormShigu::runQuery()
{
    // Viewing is set before the list is read, so selectRow fills the form with the first record
    // found.
    if (m_mode != Mode::Viewing) {
        m_mode = Mode::Viewing; // the pending record or change is dropped
        applyState();
    }
    DbError err;
    const bool ok = reopenList(m_query->condition().sql(), 0, &err);
    applyState();
    if (!ok) {
        msg::warning(this, err.text);
        return;
    }
    // The list tab is shown only when the query succeeded.
    m_tabs->setCurrentIndex(1);
}

void FormShigu::addPlan()
{
    const RecordRow *r = currentRecord();
    if (!r)
        return;
    // The key is copied so that requery after the dialog does not depend on r.
    const qint64 nm = r->nm;
    bool made = false;
    {
        WindowHourglass hourglass(this);
        qorva::gui::Modal dialog(
            new Form_wxjh(RecordPlanSource{m_kind.planForm, nm, r->sbnm, m_kind.word, r->fsrq, r->equipmentNo}, this));
        // A cancelled dialog that still changed the record also counts, so the list is read again.
        made = dialog->exec() == QDialog::Accepted || dialog->recordChanged();
    }
    if (made)
        requery(nm);
}

void FormShigu::viewPlans()
{
    const RecordRow *r = currentRecord();
    if (!r)
        return;
    WindowHourglass hourglass(this);
    qorva::gui::Modal view(new FormshiguWxView(m_kind, *r, this));
    view->exec();
}

void FormShigu::print()
{
    WindowHourglass hourglass(this);
    qorva::gui::Modal window(new FormshiguPrint(m_kind, this));
    window->exec();
}

} // namespace tarvel
