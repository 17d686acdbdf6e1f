// The plans of a month and the order in detail: show, add, edit, save, undo, delete, the spare
// parts, the technical condition, the scheme document and the print.
#include "repairs/gui/FormWxd.h"

#include "gui/ByteLimitGuard.h"
#include "gui/DatePickerBox.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "gui/Modal.h"
#include "repairs/core/OrderRowsModel.h"
#include "repairs/core/RepairPlanRowsModel.h"
#include "repairs/gui/FormNdPrint.h"
#include "repairs/gui/FormWxdJSZK.h"
#include "repairs/gui/FormWxdbj.h"
#include "repairs/gui/Placement.h"
#include "repairs/gui/TextDocument.h"
#include "repairs/gui/WindowParts.h"
#include "shell/Submain.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>

using namespace qorva;

namespace tarvel {

const PlanRow *FormWxd::currentPlan() const { return m_plans->row(m_planGrid->selectionModel()->currentIndex().row()); }

// Refills the month combo: the first month becomes current, or none (-1) when no month is open;
// err is passed straight to the read.
void FormWxd::fillMonths(DbError *err)
{
    const QStringList months = readOpenMonths(shared_connection(), err);
    m_month->clear();
    m_month->addItems(months);
    m_month->setCurrentIndex(months.isEmpty() ? -1 : 0);
}

// Reads the open plans of the month shown in the combo; on an error the plan list stays as it was,
// otherwise the first plan, if any, becomes current.
void FormWxd::loadPlans(DbError *err)
{
    DbError e;
    QList<PlanRow> plans = readOpenPlans(shared_connection(), m_month->currentText(), &e);
    if (err)
        *err = e;
    if (e)
        return;
    m_plans->setRows(std::move(plans));
    if (m_plans->rowCount() > 0)
        m_planGrid->setCurrentIndex(m_plans->index(0, 0));
}

void FormWxd::refresh()
{
    DbError err;
    fillMonths(&err);
    // Plans are read only when the months were, and applyState runs before any error is shown.
    if (!err)
        loadPlans(&err);
    applyState();
    if (err)
        showError(err);
}

void FormWxd::clearBoxes()
{
    m_date->setText(QString());
    m_date->showBox();
    for (QLineEdit *e : m_amounts)
        e->clear();
    // The keyword guard is given the new text before the box gets it, the same order showOrder
    // keeps.
    m_keywordGuard->accept(QString());
    m_keywords->clear();
    m_scheme->clear();
    m_repairer->setCurrentIndex(-1);
    m_repairer->setEditText(QString());
    for (QLineEdit *e : m_machineBoxes)
        e->clear();
}

void FormWxd::showOrder(const OrderRow *o)
{
    // A null order (nothing selected or an empty list) just empties the boxes.
    if (!o) {
        clearBoxes();
        return;
    }
    showStoredDate(m_date, o->wxrq);
    // The amounts go in box order wxgs, wxfy, tjts; a null amount shows as an empty box.
    const QVariant amounts[] = {o->wxgs, o->wxfy, o->tjts};
    for (int i = 0; i < 3; ++i)
        m_amounts[i]->setText(amounts[i].isNull() ? QString() : amounts[i].toString());
    m_keywordGuard->accept(o->wxgjc);
    m_keywords->setPlainText(o->wxgjc);
    m_repairer->setCurrentIndex(-1);
    m_repairer->setEditText(o->wxr);
    const QString machine[] = {o->equipmentNo, o->equipmentName, o->model, o->depart};
    for (int i = 0; i < 4; ++i)
        m_machineBoxes[i]->setText(machine[i]);
    DbError err;
    // m_schemeRead keeps the scheme text as read; editCurrent builds the order's snapshot from it,
    // so it must be read here before an edit starts.
    m_schemeRead = readScheme(shared_connection(), o->wxdnm, &err);
    m_scheme->setPlainText(m_schemeRead);
    if (err)
        showError(err);
}

void FormWxd::addNew()
{
    const PlanRow *plan = currentPlan();
    if (!plan)
        return;
    // The current order is remembered so undo can select it again.
    if (const OrderRow *o = currentOrder())
        m_remembered = o->wxdnm;
    m_target = orderTarget(*plan);
    const QString machine[] = {plan->equipmentNo, plan->equipmentName, plan->model, plan->depart};
    m_tabs->setCurrentIndex(0);
    m_mode = Mode::Adding;
    // An empty m_edit is what save later sends for an add.
    m_edit = {};
    applyState();
    // clearBoxes empties the machine boxes too, so the plan's machine is written into them only
    // afterwards.
    clearBoxes();
    for (int i = 0; i < 4; ++i)
        m_machineBoxes[i]->setText(machine[i]);
    m_date->setDate(startDay());
    m_date->showPicker(true);
}

void FormWxd::editCurrent()
{
    const OrderRow *o = currentOrder();
    if (!o)
        return;
    m_tabs->setCurrentIndex(0);
    showOrder(o);
    m_remembered = o->wxdnm;
    m_mode = Mode::Editing;
    applyState();
    m_date->showPicker(true);
    m_datePicks->reset();
    // The edit is captured last: after showOrder has refreshed m_schemeRead and the boxes, so the
    // snapshot and the starting input match what the user sees.
    m_edit = OrderEdit{o->wxdnm, orderSnapshot(*o, m_schemeRead), detailInput()};
}

OrderInput FormWxd::detailInput() const
{
    return OrderInput{m_date->text(),           m_amounts[0]->text(),        m_amounts[1]->text(),
                      m_amounts[2]->text(),     m_keywords->toPlainText(),   m_scheme->toPlainText(),
                      m_repairer->currentText()};
}

void FormWxd::save()
{
    if (m_mode == Mode::Browsing)
        return;
    m_tabs->setCurrentIndex(0);
    const bool adding = m_mode == Mode::Adding;
    OrderInput in = detailInput();
    // When editing, the date comes from m_datePicks measured against the date shown when the edit
    // began.
    if (!adding)
        in.wxrq = m_datePicks->entered(m_edit.shown.wxrq);
    OrderSaveResult r;
    for (;;) {
        // Retries the save for as long as it reports conflicts and the user settles them; if the
        // user gives up, the window stays in adding or editing.
        r = saveOrder(shared_connection(), in, adding ? OrderEdit{} : m_edit, m_target);
        if (r.status != OrderSaveResult::Status::Conflict)
            break;
        // Fields another program changed while the user edited them: the user decides.
        if (!gui::settleConflicts(this, m_edit.read, r.conflicts))
            return;
    }
    // A refusal other than a closed plan keeps the user editing, with the focus on the repairer; a
    // closed plan falls through to the branch below.
    if (r.status == OrderSaveResult::Status::Refused && r.message != kOrderPlanClosed) {
        msg::warning(this, r.message);
        m_repairer->setFocus();
        return;
    }
    // A Failed result whose row is gone is not shown here; it falls through to the branch below.
    if (r.status == OrderSaveResult::Status::Failed && !r.error.isRowGone()) {
        showError(r.error);
        return;
    }
    if (r.status != OrderSaveResult::Status::Saved) {
        // The plan was closed, carried over or deleted meanwhile: no order can be added for it, so
        // the window leaves adding and lists the plans still open. An order edited that another
        // program deleted (or whose number it gave to another order) is left the same way: the
        // list read again no longer holds it.
        if (r.status == OrderSaveResult::Status::Refused)
            msg::warning(this, r.message);
        else
            showError(r.error);
        DbError err;
        loadPlans(&err);
        if (err)
            showError(err);
        undo();
        return;
    }
    if (r.newPerson)
        m_repairer->addItem(in.wxr);
    m_mode = Mode::Browsing;
    DbError err;
    // Plans are read again only after an add; the list is then reopened with no condition and the
    // saved order r.wxdnm selected.
    if (adding)
        loadPlans(&err);
    if (!err)
        reopenOrders({}, r.wxdnm, &err);
    applyState();
    if (err)
        showError(err);
}

void FormWxd::undo()
{
    if (m_mode == Mode::Browsing)
        return;
    // Browsing is set before the reread, so selectOrder shows the remembered order.
    m_mode = Mode::Browsing;
    DbError err;
    reopenOrders(m_listCondition, m_remembered, &err);
    if (m_orders->rowCount() == 0)
        clearBoxes();
    applyState();
    if (err)
        showError(err);
}

void FormWxd::deleteCurrent()
{
    const OrderRow *o = currentOrder();
    if (!o)
        return;
    // Key and number are copied now because reopenOrders replaces the rows o points into.
    const OrderKey key = orderKey(*o);
    const qint64 wxdnm = o->wxdnm;
    const int row = m_orders->rowOf(wxdnm);
    // The order to select afterwards is picked before the question: the next row, else the
    // previous one, else none (0). Deleting row 4, the last of 5, picks row 3.
    const OrderRow *after = m_orders->row(row + 1) ? m_orders->row(row + 1) : m_orders->row(row - 1);
    const qint64 next = after ? after->wxdnm : 0;
    if (!msg::askWarning(this, kOrderDeleteQuestion))
        return;
    const QSqlDatabase db = shared_connection();
    qint64 plan = 0;
    DbError err = deleteOrder(db, key, &plan);
    if (err.isRowGone()) {
        // deleted or given to another order meanwhile: the window shows what the file holds
        DbError readErr;
        reopenOrders(m_listCondition, wxdnm, &readErr);
        if (!readErr)
            fillMonths(&readErr);
        if (!readErr)
            loadPlans(&readErr);
        if (m_orders->rowCount() == 0)
            clearBoxes();
        applyState();
        showError(err);
        if (readErr)
            showError(readErr);
        return;
    }
    if (!err)
        reopenOrders(m_listCondition, next, &err);
    // the plans open again
    const QString month = err ? QString() : readPlanMonth(db, plan, &err);
    if (!err && m_month->count() == 0) {
        fillMonths(&err);
        if (!err)
            loadPlans(&err);
    } else if (!err && !month.isEmpty() && m_month->currentText() == month) {
        loadPlans(&err);
    }
    if (m_orders->rowCount() == 0)
        clearBoxes();
    applyState();
    if (err)
        showError(err);
}

namespace {

// Runs a dialog of an order (its spare parts, its condition items); true when the dialog found the
// order gone.
template <typename Dialog>
bool orderDialogFoundItGone(const OrderKey &order, FormWxd *owner)
{
    WindowHourglass hourglass(owner);
    qorva::gui::Modal dialog(new Dialog(order, owner));
    dialog->exec();
    // The dialog is tested before orderGone() is asked of it.
    return dialog && dialog->orderGone();
}

} // namespace

void FormWxd::openParts()
{
    const OrderRow *o = currentOrder();
    if (o && orderDialogFoundItGone<FormWxdbj>(orderKey(*o), this))
        orderGoneMeanwhile();
}

void FormWxd::openCondition()
{
    const OrderRow *o = currentOrder();
    if (o && orderDialogFoundItGone<FormWxdJSZK>(orderKey(*o), this))
        orderGoneMeanwhile();
}

void FormWxd::orderGoneMeanwhile()
{
    // The dialog said so; the list read again no longer holds the order.
    const qint64 current = currentOrder() ? currentOrder()->wxdnm : 0;
    DbError err;
    reopenOrders(m_listCondition, current, &err);
    if (m_orders->rowCount() == 0)
        clearBoxes();
    applyState();
    if (err)
        showError(err);
}

void FormWxd::exportScheme()
{
    QString message;
    {
        WindowHourglass hourglass(this);
        // The document is built from the machine boxes and the scheme box as shown, not from the
        // stored order; the hourglass ends with the block, before any warning.
        message = openTextDocument(QStringLiteral("维修方案"),
                                   schemeDocumentText(m_machineBoxes[0]->text(), m_machineBoxes[1]->text(),
                                                      m_machineBoxes[2]->text(), m_machineBoxes[3]->text(),
                                                      m_scheme->toPlainText()));
    }
    if (!message.isEmpty())
        msg::warning(this, message);
}

void FormWxd::print()
{
    WindowHourglass hourglass(this);
    qorva::gui::Modal window(new FormNdPrint(repairOrderPrint(), this));
    window->exec();
}

} // namespace tarvel
