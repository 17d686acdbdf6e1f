/*
 * Runs a plan window of one care kind. Combo1 lists the months, List1 the machines of the chosen
 * month, and a MachineRowsPane shows the chosen machine's rows in DataGrid1. Choosing a month runs
 * Combo1_Click → retrieve_jhsb → List1_Click → retrieve_sbmx, which keeps il_id, il_dates and
 * il_sbnm as the shown month, its header's listed dates and the machine (-1 means none). The
 * month, remark, machine, point and print dialogs open after setCaller sets the kind's plan tag.
 * The deletes pass il_dates, so a month changed meanwhile is found gone and read again.
 */
#include "plans/gui/PointPlanForm.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "gui/Modal.h"
#include "openers/MachineList.h"
#include "plans/core/MonthList.h"
#include "plans/core/PointPlan.h"
#include "plans/core/ResultRules.h"
#include "plans/gui/MachineEntries.h"
#include "plans/gui/MachineRowsPane.h"
#include "plans/gui/PlanDayDialog.h"
#include "plans/gui/PlanDialogs.h"
#include "plans/gui/PlanGrid.h"
#include "plans/gui/PlanLists.h"
#include "plans/gui/PlanPrintDialog.h"
#include "plans/gui/WindowParts.h"
#include "shared/SharedDialogs.h"
#include "shell/Submain.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

PointPlanForm::PointPlanForm(const PointPlanView &view, QWidget *owner) : QDialog(owner, kWindowFlags), m_view(view)
{
    setObjectName(view.formName.toString());
    setWindowTitle(view.caption.toString());
    build();

    // Opening: no month chosen; the newest month, when there is one, is shown at once.
    il_id = 0;
    il_dates.clear();
    // List1_Click follows the list only while this is true.
    ib_listselect = true;
    // Everything that needs a month starts off. Command_add stays on so that a first month can be
    // made, and loading the newest month below turns the rest back on.
    enableMonthCommands({Command_del, Command_bz, Command_add1, Command_del1, Command_add2, Command_edit2, Command_del2,
                         Command_print},
                        DataGrid1, false);
    showNewestMonth(this, this, kind());
}

PointPlanForm::~PointPlanForm() = default;

void PointPlanForm::build()
{
    Combo1 = monthCombo(this);
    Command_add = namedButton(this, "Command_add", "添  加");
    Command_del = namedButton(this, "Command_del", "删  除");
    Command_bz = namedButton(this, "Command_bz", "备  注");
    QGroupBox *plan = monthFrame(this, m_view.planFrame.toString(), Combo1, {Command_add, Command_del, Command_bz});
    Label_bz = namedLabel(this, "Label_bz");
    QGroupBox *remark = remarkFrame(this, Label_bz);

    Label_count = namedLabel(this, "Label_count");
    List1 = new MachineList(this);
    List1->setObjectName(QStringLiteral("List1"));
    Command_add1 = namedButton(this, "Command_add1", "添  加");
    Command_del1 = namedButton(this, "Command_del1", "删  除");
    QGroupBox *machines = namedFrame(this, "Frame_sb", QStringLiteral("设备列表"));
    auto *machineColumn = new QVBoxLayout(machines);
    machineColumn->addWidget(List1, 1);
    machineColumn->addLayout(buttonRow({Command_add1, Command_del1}));

    Label_sbxh = namedLabel(this, "Label_sbxh");
    Label_sbgg = namedLabel(this, "Label_sbgg");
    Label_sybm = namedLabel(this, "Label_sybm");
    // The pane reads the kind's rows table with its point and status columns, joined with the
    // view's tables, and provides the grid placed on the right.
    m_pane = std::make_unique<MachineRowsPane>(this, RowSource{kind().rows, kind().point, kind().status, m_view.join},
                                               m_view.columns);
    m_pane->setLabels(Label_sbxh, Label_sbgg, Label_sybm);
    DataGrid1 = m_pane->grid();
    Command_edit2 = namedButton(this, "Command_edit2", "修  改");
    Command_add2 = namedButton(this, "Command_add2", "添  加");
    Command_del2 = namedButton(this, "Command_del2", "删  除");
    Command_print = namedButton(this, "Command_print", "打  印");
    Command1 = namedButton(this, "Command1", "关  闭");

    auto *left = new QVBoxLayout;
    left->addWidget(plan);
    left->addWidget(remark);
    left->addLayout(countLine(this, QStringLiteral("本次计划中共有"), Label_count, QStringLiteral("台设备")));
    left->addWidget(machines, 1);
    auto *right = new QVBoxLayout;
    right->addLayout(machineLabelsRow(this, Label_sbxh, Label_sbgg, Label_sybm));
    right->addWidget(DataGrid1, 1);
    auto *rowButtons = buttonRow({Command_edit2, Command_add2, Command_del2});
    rowButtons->addSpacing(40);
    rowButtons->addWidget(Command_print);
    rowButtons->addWidget(Command1);
    right->addLayout(rowButtons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 0);
    layout->addLayout(right, 1);
    List1->setMinimumWidth(300);
    resize(1180, 660); // room for the lubrication plan's eleven columns

    // activated fires only on a user's choice; selections made in code call Combo1_Click
    // themselves.
    connect(Combo1, &QComboBox::activated, this, &PointPlanForm::Combo1_Click);
    connect(List1, &MachineList::currentRowChanged, this, &PointPlanForm::List1_Click);
    connect(Command_add, &QPushButton::clicked, this, &PointPlanForm::Command_add_Click);
    connect(Command_del, &QPushButton::clicked, this, &PointPlanForm::Command_del_Click);
    connect(Command_bz, &QPushButton::clicked, this, &PointPlanForm::Command_bz_Click);
    connect(Command_add1, &QPushButton::clicked, this, &PointPlanForm::Command_add1_Click);
    connect(Command_del1, &QPushButton::clicked, this, &PointPlanForm::Command_del1_Click);
    connect(Command_add2, &QPushButton::clicked, this, &PointPlanForm::Command_add2_Click);
    connect(Command_edit2, &QPushButton::clicked, this, &PointPlanForm::Command_edit2_Click);
    connect(Command_del2, &QPushButton::clicked, this, &PointPlanForm::Command_del2_Click);
    connect(Command_print, &QPushButton::clicked, this, &PointPlanForm::Command_print_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

void PointPlanForm::setCaller() const { caller_tag() = kind().planTag.toString(); }

void PointPlanForm::cmd_enabled(bool ab_stat)
{
    for (QPushButton *b : {Command_del1, Command_add2, Command_edit2, Command_del2})
        b->setEnabled(ab_stat);
}

void PointPlanForm::print_enabled(bool ab_stat) { Command_print->setEnabled(ab_stat); }

void PointPlanForm::Combo1_Click()
{
    // Empty text means no entry is chosen, as after a delete.
    if (Combo1->currentText().isEmpty())
        return;
    il_id = Combo1->currentData().toInt();
    il_dates = chosenHeaderDates(Combo1);
    retrieve_jhsb(il_id);
    showMonthRemark(this, Label_bz, kind(), il_id);
    // This runs after retrieve_jhsb, which turns the row commands on whenever the month has
    // machines. For an entry isChangeableEntry refuses, they are turned off again here, while
    // print keeps the state retrieve_jhsb gave it.
    const bool newest = isChangeableEntry(Combo1->currentIndex());
    enableMonthCommands({Command_del, Command_add1, Command_bz}, DataGrid1, newest);
    if (!newest)
        cmd_enabled(false);
}

void PointPlanForm::retrieve_jhsb(qint32 plan)
{
    const MachineRows machines = m_pane->readMachines(plan);
    refillMachines(List1, machines);
    Label_count->setText(QString::number(machines.size()));
    if (machines.isEmpty()) {
        cmd_enabled(false);
        print_enabled(false);
        // il_sbnm set to -1 marks that no machine is chosen, and the pane is shown for that same
        // -1 so the two agree.
        il_sbnm = -1;
        retrieve_sbmx(-1);
        return;
    }
    // The current or first machine's rows are loaded before the commands are enabled.
    List1_Click();
    cmd_enabled(true);
    print_enabled(true);
}

void PointPlanForm::List1_Click()
{
    if (!ib_listselect)
        return;
    il_sbnm = currentOrFirstKey(List1);
    retrieve_sbmx(il_sbnm);
}

void PointPlanForm::retrieve_sbmx(qint32 machine) { m_pane->show(il_id, machine); }

int PointPlanForm::Adodc_requery() { return m_pane->requery(); }

void PointPlanForm::Adodc_jh_find(qint32 mainId) { m_pane->requery(mainId); }

qint32 PointPlanForm::currentRowKey() const { return m_pane->currentKey(); }

PlanRowRead PointPlanForm::currentRow() const { return {m_pane->currentKey(), m_pane->machine(), m_pane->currentPoint()}; }

void PointPlanForm::rowsReadAgain()
{
    // The month itself may be gone, or made again under its number: then the newest is shown.
    if (!monthStillShown(this, this, kind(), il_id, il_dates)) {
        // When other months remain, showNewest has already loaded the newest through Combo1_Click,
        // so only an empty list needs the window cleared here.
        if (Combo1->count() == 0)
            showNoMonth();
        return;
    }
    const MachineRows machines = m_pane->readMachines(il_id);
    // Unlike retrieve_jhsb, this leaves the command states as they were when machines remain.
    refillKeepingTicks(List1, machines);
    Label_count->setText(QString::number(machines.size()));
    if (machines.isEmpty()) {
        clearMachineLabels();
        cmd_enabled(false);
        print_enabled(false);
        il_sbnm = -1;
        retrieve_sbmx(-1);
        return;
    }
    List1_Click();
}

void PointPlanForm::monthsReadAgain()
{
    showNewestMonth(this, this, kind());
    // An empty list after the read means no month is left, so the whole window is reset.
    if (Combo1->count() == 0)
        showNoMonth();
}

void PointPlanForm::clearMachineLabels()
{
    for (QLabel *l : {Label_sbxh, Label_sbgg, Label_sybm})
        l->clear();
}

void PointPlanForm::Command_add_Click()
{
    setCaller();
    showMonthGenerator(this);
}

void PointPlanForm::Command_bz_Click()
{
    setCaller();
    showRemark(this);
}

void PointPlanForm::Command_add1_Click()
{
    setCaller();
    showAddEquipment(this);
}

void PointPlanForm::Command_add2_Click()
{
    // Points can only be added to a chosen machine. The view's own picker is used when it is set,
    // and the shared item picker otherwise.
    if (m_pane->machine() < 0)
        return;
    setCaller();
    (m_view.pickPoints ? m_view.pickPoints : showItemPicker)(this);
}

void PointPlanForm::Command_edit2_Click()
{
    // A current row is needed. Unlike the other dialogs, no caller tag is set before the day
    // dialog opens.
    if (currentRowKey() < 0)
        return;
    qorva::gui::Modal day(new PlanDayDialog(m_view.day, this));
    day->exec();
}

void PointPlanForm::Command_print_Click()
{
    setCaller();
    showPlanPrintChooser(this);
}

void PointPlanForm::Command_del_Click()
{
    const QSqlDatabase db = shared_connection();
    DbError err;
    // Executed rows refuse the delete before any question is asked. The read error is checked only
    // when that check returns false, since true already refuses.
    if (hasExecutedRows(db, kind(), il_id, &err)) {
        msg::information(this, m_view.planExecuted.toString(), msg::kTitleInfo);
        return;
    }
    if (err) {
        msg::warning(this, err.text);
        return;
    }
    // The question defaults to No.
    if (!msg::askYesNo(this, m_view.askDeletePlan.toString(), msg::kTitleInfo, QMessageBox::No))
        return;
    // il_dates lets the delete tell the listed header apart from one made again under the same
    // number.
    const DeleteResult r = deletePlan(db, kind(), il_id, il_dates);
    if (!deleteDone(this, r, m_view.planExecuted.toString())) {
        // A row-gone failure means the month list is out of date, so it is read again and the
        // newest month is shown.
        if (r.error.isRowGone())
            monthsReadAgain();
        return;
    }
    // No other month is chosen after the delete; the window is emptied instead of loading the next
    // one.
    removeChosenEntry(Combo1);
    showNoMonth();
}

void PointPlanForm::showNoMonth()
{
    il_id = 0;
    il_dates.clear();
    il_sbnm = -1;
    refillMachines(List1, {});
    retrieve_sbmx(-1);
    Label_bz->clear();
    Label_count->clear();
    clearMachineLabels();
    enableMonthCommands({Command_del, Command_bz, Command_add1}, DataGrid1, false);
    cmd_enabled(false);
    print_enabled(false);
}

void PointPlanForm::Command_del1_Click()
{
    // The machines as the list shows them: the delete checks that each is still the one listed.
    const MachineRows machines = tickedMachineRows(List1);
    if (machines.isEmpty()) {
        msg::information(this, m_view.noMachineTicked.toString(), msg::kTitleInfo);
        return;
    }
    if (!msg::askYesNo(this, m_view.askDeleteMachines.toString(), msg::kTitleInfo, QMessageBox::No))
        return;
    MachinesDeleted r;
    {
        // The busy cursor lasts only for the delete and ends before any message box appears.
        BusyCursor busy;
        r = deletePlanMachines(shared_connection(), kind(), il_id, il_dates, machines);
    }
    if (r.error) {
        msg::warning(this, r.error.text);
        // A month or machine no longer the one listed: the window shows what the file holds, the
        // other machines keeping their ticks.
        if (r.error.isRowGone())
            rowsReadAgain();
        return;
    }
    // Each refused machine gets its own message, its list text followed by machineExecuted, while
    // the deleted machines leave the list.
    for (const QString &entry : entryTexts(List1, r.refused))
        msg::information(this, entry + m_view.machineExecuted.toString(), msg::kTitleInfo);
    afterMachinesRemoved(removeMachineEntries(List1, r.deleted));
}

void PointPlanForm::afterMachinesRemoved(bool firstRemoved)
{
    // The count comes from the list after removal, so 5 listed with 2 deleted shows 3.
    Label_count->setText(QString::number(List1->count()));
    if (List1->count() == 0) {
        clearMachineLabels();
        cmd_enabled(false);
        print_enabled(false);
        il_sbnm = -1;
        retrieve_sbmx(-1);
        return;
    }
    // The flag from removeMachineEntries is passed on so that the choice of the next current
    // machine can depend on it.
    keepCurrentOrFirst(List1, firstRemoved);
    List1_Click();
}

void PointPlanForm::Command_del2_Click()
{
    const qint32 mainId = currentRowKey();
    if (m_pane->machine() < 0 || mainId < 0)
        return;
    // The status as shown is checked first. The delete itself may still refuse, and deleteDone
    // then reports it with the same text.
    if (isExecuted(m_pane->currentStatus())) {
        msg::information(this, m_view.rowExecuted.toString(), msg::kTitleInfo);
        return;
    }
    if (!msg::askYesNo(this, m_view.askDeleteRow.toString(), msg::kTitleInfo, QMessageBox::No))
        return;
    // The row goes with its key, machine and point, together with the month's listed dates.
    const DeleteResult r = deletePlanRow(shared_connection(), kind(), il_id, il_dates, currentRow());
    if (!deleteDone(this, r, m_view.rowExecuted.toString())) {
        if (r.error.isRowGone())
            rowsReadAgain(); // the row is no longer in the file: the window shows what it holds
        return;
    }
    // The rows are read again after a successful delete.
    Adodc_requery();
    // Only when the result reports machineLeft is the current machine's entry removed, handled the
    // same way as a machine delete.
    if (!r.machineLeft)
        return;
    afterMachinesRemoved(removeMachineEntries(List1, {il_sbnm}));
}

} // namespace tarvel
