/*
 * Builds the level-2 maintenance execution window and keeps its grid showing one plan in one
 * status. Combo1 chooses the plan and SSTab1 the status. Both choices lead to retrieve_ssmx, which
 * reloads the pane for il_id and the current tab's caption. The grid is a single widget that is
 * moved into the page of whichever tab is current. il_id and il_dates hold the chosen plan and are
 * read by the row and batch dialogs and by rowsReadAgain. The edit, define and remark buttons are
 * switched on only for a plan entry that may be changed.
 */
#include "maintenance/gui/Form_byss2.h"

#include "gui/Modal.h"
#include "maintenance/core/MaintenancePlan.h"
#include "maintenance/gui/Form_byss2_define.h"
#include "maintenance/gui/Form_byss2_qk.h"
#include "maintenance/gui/MaintenancePlanViews.h"
#include "plans/core/MonthList.h"
#include "plans/gui/MachineRowsPane.h"
#include "plans/gui/PlanDialogs.h"
#include "plans/gui/PlanGrid.h"
#include "plans/gui/PlanLists.h"
#include "plans/gui/PlanPrintDialog.h"
#include "plans/gui/RepairHandOver.h"
#include "plans/gui/WindowParts.h"
#include "shared/GridRows.h"
#include "shell/Submain.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

Form_byss2::Form_byss2(QWidget *owner) : QDialog(owner, kWindowFlags), PlanNumberHolder(0)
{
    setObjectName(QStringLiteral("Form_byss2"));
    setWindowTitle(QStringLiteral("二级保养实施"));
    build();

    // The window starts with no plan and its commands switched off; showNewestMonth then fills
    // Combo1 through this window's plan-list interface.
    il_id = 0;

    il_dates.clear();
    enableMonthCommands({Command_bz, Command_edit, Command_define}, DataGrid1, false);
    showNewestMonth(this, this, kind());
}

Form_byss2::~Form_byss2() = default;

const CareKind &Form_byss2::kind() const { return careKind(Care::Byjh2); }

void Form_byss2::build()
{
    Combo1 = monthCombo(this);
    Command_bz = namedButton(this, "Command_bz", "备  注");
    Label_bz = namedLabel(this, "Label_bz");
    QHBoxLayout *top = monthHeadRow(this, QStringLiteral("保养实施选择"), Combo1, {Command_bz}, Label_bz);

    // One page per status; the grid stands on the current page.
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The tab pages start empty, each with a layout, because the one grid is moved into whichever
    // page is current.
    for (const QStringView status : maintenanceStatuses()) {
        auto *page = new QWidget(SSTab1);
        new QVBoxLayout(page);
        SSTab1->addTab(page, status.toString());
    }
    m_pane = std::make_unique<MachineRowsPane>(this, maintenanceRowSource(kind()), maintenanceExecutionColumns());
    DataGrid1 = m_pane->grid();
    // The grid starts on the first page; SSTab1_Click moves it whenever the tab changes.
    SSTab1->widget(0)->layout()->addWidget(DataGrid1);

    Command_edit = namedButton(this, "Command_edit", "修  改");
    Command_edit->setToolTip(QStringLiteral("修改"));
    Command_define = namedButton(this, "Command_define", "统一修改");
    Command_define->setToolTip(QStringLiteral("保养实施内容统一定义"));
    Command_wx = namedButton(this, "Command_wx", "添加到维修计划");
    // Hidden at first; SSTab1_Click shows it only on the tab for machines done with a problem.
    Command_wx->hide();
    Command_print = namedButton(this, "Command_print", "打  印");
    Command1 = namedButton(this, "Command1", "关  闭");
    auto *buttons = buttonRow({Command_wx, Command_edit, Command_define, Command_print, Command1});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(buttons);
    resize(1100, 660);

    connect(Combo1, &QComboBox::activated, this, &Form_byss2::Combo1_Click);
    connect(SSTab1, &QTabWidget::currentChanged, this, &Form_byss2::SSTab1_Click);
    connect(DataGrid1, &QTableView::doubleClicked, this, &Form_byss2::openRecord);
    connect(Command_bz, &QPushButton::clicked, this, &Form_byss2::Command_bz_Click);
    connect(Command_edit, &QPushButton::clicked, this, &Form_byss2::Command_edit_Click);
    connect(Command_define, &QPushButton::clicked, this, &Form_byss2::Command_define_Click);
    connect(Command_wx, &QPushButton::clicked, this, &Form_byss2::Command_wx_Click);
    connect(Command_print, &QPushButton::clicked, this, &Form_byss2::Command_print_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

QString Form_byss2::currentStatus() const { return SSTab1->tabText(SSTab1->currentIndex()); }

qint32 Form_byss2::currentMachine() const
{
    const QString point = m_pane->currentPoint();
    // The pane's current point is the machine number as text; an empty point, with no current row,
    // gives -1.
    return point.isEmpty() ? -1 : point.toInt();
}

MachineRow Form_byss2::currentMachineShown() const
{
    // The number is read from the shown equipment-number cell rather than looked up again.
    return MachineRow{currentMachine(), m_pane->currentCell(u"BASEDATA.EQUIPMENTNO"), {}};
}

void Form_byss2::rowsReadAgain()
{
    // Only an empty plan list is reset here: plan 0 with no dates, the grid read for plan -1, no
    // remark, and the commands off.
    if (!monthStillShown(this, this, kind(), il_id, il_dates)) {
        if (Combo1->count() == 0) {
            il_id = 0;
            il_dates.clear();
            retrieve_ssmx(-1, currentStatus());
            Label_bz->clear();
            enableMonthCommands({Command_edit, Command_bz, Command_define}, DataGrid1, false);
        }
        return;
    }
    // The current machine is taken before the reload, which loses the current row, so findMachine
    // can return to it afterwards.
    const qint32 sbnm = currentMachine();
    retrieve_ssmx(il_id, currentStatus());
    if (sbnm >= 0)
        findMachine(sbnm);
}

int Form_byss2::rowCount() const { return m_pane->rowCount(); }

// A machine not shown in the current status gives no row, and no row is current.
void Form_byss2::findMachine(qint32 sbnm) { setCurrentGridRow(DataGrid1, m_pane->rowOfPoint(QString::number(sbnm))); }

void Form_byss2::retrieve_ssmx(qint32 al_prm, const QString &as_prm) { m_pane->showAll(al_prm, as_prm); }

void Form_byss2::Combo1_Click()
{
    // With an empty plan list there is nothing to show.
    if (Combo1->currentText().isEmpty())
        return;
    il_id = Combo1->currentData().toInt();
    il_dates = chosenHeaderDates(Combo1);
    retrieve_ssmx(il_id, currentStatus());
    showMonthRemark(this, Label_bz, kind(), il_id);
    // The commands are enabled only for a plan entry that may still be changed; Command_wx is not
    // in this set.
    enableMonthCommands({Command_edit, Command_bz, Command_define}, DataGrid1, isChangeableEntry(Combo1->currentIndex()));
}

void Form_byss2::SSTab1_Click()
{
    // Adding the grid to another page's layout moves it there from the previous page.
    SSTab1->currentWidget()->layout()->addWidget(DataGrid1);
    DataGrid1->show(); // a widget taken to another page is hidden until shown again
    // Machines with problems are handed to the repair plans from their own tab.
    Command_wx->setVisible(currentStatus() == kDoneWithProblem);
    // The rows are read again only once a plan is chosen.
    if (!Combo1->currentText().isEmpty())
        retrieve_ssmx(il_id, currentStatus());
}

void Form_byss2::Command_bz_Click()
{
    // The remark dialog learns which remark to edit from the shared caller tag, which must be set
    // before it opens.
    caller_tag() = kind().executionTag.toString();
    showRemark(this);
}

void Form_byss2::openRecord()
{
    // With no current row, neither a double-click nor "修  改" opens anything.
    if (currentMachine() < 0)
        return;
    qorva::gui::Modal record(new Form_byss2_qk(this));
    record->exec();
}

void Form_byss2::Command_edit_Click() { openRecord(); }

void Form_byss2::Command_define_Click()
{
    // With no rows in the current status there is nothing to define together.
    if (rowCount() == 0)
        return;
    qorva::gui::Modal dialog(new Form_byss2_define(this));
    dialog->exec();
}

void Form_byss2::Command_wx_Click()
{
    const MachineRow machine = currentMachineShown();
    // With no current row, -1, nothing is handed over.
    if (machine.id < 0)
        return;
    handToRepairPlan(this, machine.id, machine.no, QStringLiteral("二级保养"));
}

void Form_byss2::Command_print_Click()
{
    qorva::gui::Modal dialog(new PlanPrintDialog(&maintenanceExecutionPrint(), this));
    dialog->exec();
}

} // namespace tarvel
