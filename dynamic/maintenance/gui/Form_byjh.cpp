/*
 * Shows one maintenance plan at a time: Combo1 lists the plans and a MachineRowsPane grid lists
 * the plan's machines. Combo1_Click stores the chosen plan id and dates in il_id and il_dates,
 * refills the grid, the count and the remark, and enables the change commands only for changeable
 * entries. The buttons set caller_tag to the kind's plan tag before opening shared dialogs, or
 * open this level's row editor, batch editor and print sheet. The delete handlers check for
 * executed rows, delete through the maintenance plan code, and on a vanished row call
 * rowsReadAgain to match what is stored.
 */
#include "maintenance/gui/Form_byjh.h"

#include "gui/MessageBox.h"
#include "gui/Modal.h"
#include "maintenance/core/MaintenancePlan.h"
#include "maintenance/gui/Form_byjh_define.h"
#include "maintenance/gui/Form_byjh_pgd.h"
#include "maintenance/gui/Form_byjh_qk.h"
#include "plans/core/MonthList.h"
#include "plans/core/ResultRules.h"
#include "plans/gui/MachineRowsPane.h"
#include "plans/gui/PlanDialogs.h"
#include "plans/gui/PlanGrid.h"
#include "plans/gui/PlanLists.h"
#include "plans/gui/WindowParts.h"
#include "shared/GridRows.h"
#include "shared/SharedDialogs.h"
#include "shell/Submain.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

// m_view supplies the window's name, caption, grid columns and, through kind(), the plan kind.
Form_byjh::Form_byjh(const MaintenancePlanView &view, QWidget *owner) : QDialog(owner, kWindowFlags), m_view(view)
{
    setObjectName(view.formName.toString());
    setWindowTitle(view.caption.toString());
    build();

    // Opening: no plan chosen; the newest plan, when there is one, is shown at once.
    il_id = 0;
    il_dates.clear();
    enableChanges(false);
    showNewestMonth(this, this, kind());
}

Form_byjh::~Form_byjh() = default;

void Form_byjh::build()
{
    Combo1 = monthCombo(this);
    Command_add = namedButton(this, "Command_add", "添  加");
    Command_del = namedButton(this, "Command_del", "删  除");
    Command_bz = namedButton(this, "Command_bz", "备  注");
    Label_bz = namedLabel(this, "Label_bz");
    QHBoxLayout *top = monthHeadRow(this, QStringLiteral("保养计划"), Combo1, {Command_add, Command_del, Command_bz}, Label_bz);

    Label_count = namedLabel(this, "Label_count");
    // The pane owns the grid; DataGrid1 is only its view, used for layout and signals.
    m_pane = std::make_unique<MachineRowsPane>(this, maintenanceRowSource(kind()), m_view.columns);
    DataGrid1 = m_pane->grid();
    Command_edit = namedButton(this, "Command_edit", "修  改");
    Command_add1 = namedButton(this, "Command_add1", "添  加");
    Command_del1 = namedButton(this, "Command_del1", "删  除");
    Command_define = namedButton(this, "Command_define", "批量修改");
    Command_print = namedButton(this, "Command_print", "打  印");
    Command1 = namedButton(this, "Command1", "关  闭");

    auto *buttons = buttonRow({Command_edit, Command_add1, Command_del1, Command_define});
    buttons->addSpacing(40);
    buttons->addWidget(Command_print);
    buttons->addWidget(Command1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(countLine(this, QStringLiteral("本次计划中共有"), Label_count, QStringLiteral("台设备")));
    layout->addWidget(DataGrid1, 1);
    layout->addLayout(buttons);
    resize(1100, 660);

    connect(Combo1, &QComboBox::activated, this, &Form_byjh::Combo1_Click);
    connect(DataGrid1, &QTableView::doubleClicked, this, &Form_byjh::openRowEditor);
    connect(Command_add, &QPushButton::clicked, this, &Form_byjh::Command_add_Click);
    connect(Command_del, &QPushButton::clicked, this, &Form_byjh::Command_del_Click);
    connect(Command_bz, &QPushButton::clicked, this, &Form_byjh::Command_bz_Click);
    connect(Command_edit, &QPushButton::clicked, this, &Form_byjh::Command_edit_Click);
    connect(Command_add1, &QPushButton::clicked, this, &Form_byjh::Command_add1_Click);
    connect(Command_del1, &QPushButton::clicked, this, &Form_byjh::Command_del1_Click);
    connect(Command_define, &QPushButton::clicked, this, &Form_byjh::Command_define_Click);
    connect(Command_print, &QPushButton::clicked, this, &Form_byjh::Command_print_Click);
    // Closing accepts the dialog.
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

void Form_byjh::enableChanges(bool on)
{
    // The six change commands and the grid are switched together.
    enableMonthCommands({Command_add1, Command_edit, Command_del1, Command_del, Command_bz, Command_define}, DataGrid1, on);
}

void Form_byjh::Combo1_Click()
{
    // An empty text means no plan entry, so nothing is loaded.
    if (Combo1->currentText().isEmpty())
        return;
    il_id = Combo1->currentData().toInt();
    il_dates = chosenHeaderDates(Combo1);
    retrieve_jhmx(il_id);
    showMonthRemark(this, Label_bz, kind(), il_id);
    // Whether changes are allowed depends on the entry's position, not only on the plan id.
    enableChanges(isChangeableEntry(Combo1->currentIndex()));
}

void Form_byjh::retrieve_jhmx(qint32 al_prm)
{
    m_pane->showAll(al_prm);
    // The count label is refreshed with every refill; showNoPlan passes -1.
    Label_count->setText(QString::number(rowCount()));
}

// Finds the grid row whose point is the machine number in text form and makes it current.
void Form_byjh::Adodc_jh_find(qint32 sbnm) { setCurrentGridRow(DataGrid1, m_pane->rowOfPoint(QString::number(sbnm))); }

qint32 Form_byjh::currentMachine() const
{
    const QString point = m_pane->currentPoint();
    // An empty point means no current row and gives -1, which the handlers treat as "nothing
    // chosen".
    return point.isEmpty() ? -1 : point.toInt();
}

MachineRow Form_byjh::currentMachineShown() const
{
    // The machine's number comes from the BASEDATA.EQUIPMENTNO cell of the current row.
    return MachineRow{currentMachine(), m_pane->currentCell(u"BASEDATA.EQUIPMENTNO"), {}};
}

int Form_byjh::rowCount() const { return m_pane->rowCount(); }

void Form_byjh::showNoPlan()
{
    il_id = 0;
    il_dates.clear();
    retrieve_jhmx(-1);
    Label_bz->clear();
    enableChanges(false);
}

void Form_byjh::rowsReadAgain()
{
    // If the plan is no longer listed, the grid is cleared only when the combo has become empty.
    if (!monthStillShown(this, this, kind(), il_id, il_dates)) {
        if (Combo1->count() == 0)
            showNoPlan();
        return;
    }
    // Remembers the current machine, refills the grid, then moves back to that machine if it is
    // still there.
    const qint32 sbnm = currentMachine();
    retrieve_jhmx(il_id);
    if (sbnm >= 0 && rowCount() > 0)
        Adodc_jh_find(sbnm);
}

void Form_byjh::Command_add_Click()
{
    caller_tag() = kind().planTag.toString();
    showMonthGenerator(this);
}

void Form_byjh::Command_bz_Click()
{
    caller_tag() = kind().planTag.toString();
    showRemark(this);
}

void Form_byjh::Command_add1_Click()
{
    caller_tag() = kind().planTag.toString();
    showAddEquipment(this);
}

void Form_byjh::openRowEditor()
{
    if (currentMachine() < 0)
        return;
    // The row editor opens only when a row is current.
    qorva::gui::Modal editor(new Form_byjh_qk(this));
    editor->exec();
}

void Form_byjh::Command_edit_Click() { openRowEditor(); }

void Form_byjh::Command_define_Click()
{
    // Batch editing needs at least one machine row.
    if (rowCount() == 0)
        return;
    qorva::gui::Modal editor(new Form_byjh_define(this));
    editor->exec();
}

void Form_byjh::Command_print_Click()
{
    qorva::gui::Modal sheet(new Form_byjh_pgd(this));
    sheet->exec();
}

void Form_byjh::Command_del_Click()
{
    const QSqlDatabase db = shared_connection();
    const QString executed = QStringLiteral("本保养计划中有设备已经实施，不能删除！");
    DbError err;
    // Only the level with an execution step keeps its executed plans.
    if (!kind().actualDate.isEmpty() && hasExecutedRows(db, kind(), il_id, &err)) {
        msg::information(this, executed, msg::kTitleInfo);
        return;
    }
    if (err) {
        msg::warning(this, err.text);
        return;
    }
    if (!msg::askYesNo(this, QStringLiteral("是否删除当前保养计划？"), msg::kTitleInfo, QMessageBox::No))
        return;
    // deleteDone shows any refusal or error. A row that vanished meanwhile makes the grid read
    // again instead of dropping the entry.
    const DeleteResult r = deleteMaintenancePlan(db, kind(), il_id, il_dates);
    if (!deleteDone(this, r, executed)) {
        if (r.error.isRowGone())
            rowsReadAgain();
        return;
    }
    // After a delete, the plan's combo entry is removed and the window returns to the no-plan
    // state.
    removeChosenEntry(Combo1);
    showNoPlan();
}

void Form_byjh::Command_del1_Click()
{
    const MachineRow machine = currentMachineShown();
    if (machine.id < 0)
        return;
    // A machine whose row status is executed cannot be deleted.
    if (isExecuted(m_pane->currentStatus())) {
        msg::information(this, QStringLiteral("本台设备的保养已经实施，不能删除！"), msg::kTitleInfo);
        return;
    }
    if (!msg::askYesNo(this, QStringLiteral("是否删除当前设备的保养计划？"), msg::kTitleInfo, QMessageBox::No))
        return;
    const DeleteResult r = deleteMaintenanceMachine(shared_connection(), kind(), il_id, il_dates, machine);
    if (!deleteDone(this, r, QStringLiteral("本台设备的保养已经实施，不能删除！"))) {
        if (r.error.isRowGone())
            rowsReadAgain();
        return;
    }
    // The grid stays on the row before the deleted one, or on the new first row.
    const int row = currentGridRow(DataGrid1);
    const QString before = row > 0 ? m_pane->pointAt(row - 1) : QString();
    retrieve_jhmx(il_id);
    if (!before.isEmpty() && rowCount() > 0)
        Adodc_jh_find(before.toInt());
}

} // namespace tarvel
