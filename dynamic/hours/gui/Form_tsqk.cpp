/*
 * Runs the monthly running-hours summary: a month combo with its remark, and two tabs whose grids
 * hold the chosen month's machine rows and department rows, each grid's current row echoed in
 * labels and an indicator frame. Choosing a month sets il_id and il_dates, which every read, write
 * and calculation below takes. setEditable turns the change buttons and grid editing on only for
 * an entry isChangeableEntry accepts. Writes that report a row gone go through monthStillShown,
 * which either keeps the month so the caller rereads it, or lets the window follow the file,
 * clearing everything through showNoMonth when no month is left.
 */
#include "hours/gui/Form_tsqk.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "gui/Modal.h"
#include "hours/core/HoursEdits.h"
#include "hours/gui/Form_tsqk_bm_add.h"
#include "hours/gui/Form_tsqk_edit.h"
#include "hours/gui/Form_tsqk_medit.h"
#include "hours/gui/HoursGrid.h"
#include "plans/core/MonthList.h"
#include "plans/core/Remark.h"
#include "plans/gui/PlanDialogs.h"
#include "plans/gui/PlanGrid.h"
#include "plans/gui/PlanLists.h"
#include "plans/gui/PlanPrintDialog.h"
#include "plans/gui/WindowParts.h"
#include "shared/GridRows.h"
#include "shared/SharedDialogs.h"
#include "shell/Submain.h"
#include "shell/WindowCatalog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

namespace {

// Machine tab columns as caption, field and width; the same array is given to the model and to the
// grid so their columns line up.
constexpr HoursColumn kMachineColumns[] = {
    {u"使用部门", HoursField::Sybm, 110}, {u"设备编号", HoursField::Sbbh, 90}, {u"设备名称", HoursField::Sbmc, 130},
    {u"型号", HoursField::Sbxh, 90},      {u"计划台时", HoursField::Jhts, 70}, {u"制度台时", HoursField::Zdts, 70},
    {u"实动台时", HoursField::Sdts, 70},  {u"故障停机", HoursField::Gztj, 70}, {u"事故停机", HoursField::Sgtj, 70},
    {u"事故次数", HoursField::Sgcs, 70},  {u"备注", HoursField::Bz, 120},
};

// Department tab columns, with longer captions and no machine fields; passed to both the model and
// the grid as above.
constexpr HoursColumn kDepartmentColumns[] = {
    {u"使用部门", HoursField::Sybm, 150},     {u"计划工作台时", HoursField::Jhts, 95},
    {u"制度工作台时", HoursField::Zdts, 95},  {u"实际开动台时", HoursField::Sdts, 95},
    {u"故障停机时间", HoursField::Gztj, 95},  {u"事故停机时间", HoursField::Sgtj, 95},
    {u"事故次数", HoursField::Sgcs, 70},      {u"备注", HoursField::Bz, 120},
};

// The Tsqk care kind: its planTag is set as the caller tag before the shared generator, remark and
// add-equipment dialogs, and it selects which months and remark are read.
const CareKind &hoursKind() { return careKind(Care::Tsqk); }

// A named button with a tooltip; the month buttons and the two print buttons use namedButton alone
// and have none.
QPushButton *tipped(QWidget *parent, const char *name, const char *caption, const char *tip)
{
    QPushButton *b = namedButton(parent, name, caption);
    b->setToolTip(QString::fromUtf8(tip));
    return b;
}

// "使用部门：" and its label in the next cells of `row`.
QLabel *captioned(QWidget *parent, QGridLayout *g, int row, int column, const char *caption, const char *name)
{
    g->addWidget(new QLabel(QString::fromUtf8(caption), parent), row, column, Qt::AlignRight);
    QLabel *l = namedLabel(parent, name);
    // The minimum width keeps the value column from collapsing to nothing while its label is still
    // empty.
    l->setMinimumWidth(120);
    g->addWidget(l, row, column + 1);
    return l;
}

QVBoxLayout *buttonColumn(std::initializer_list<QPushButton *> buttons)
{
    auto *v = new QVBoxLayout;
    for (QPushButton *b : buttons)
        v->addWidget(b);
    // The stretch after the buttons keeps them packed at the top of the column.
    v->addStretch();
    return v;
}

} // namespace

Form_tsqk::Form_tsqk(QWidget *owner) : QDialog(owner, kWindowFlags), HoursMonthWindow()
{
    setObjectName(QStringLiteral("Form_tsqk"));
    setWindowTitle(QStringLiteral("每月台时汇总"));
    build();

    // Opening: no month chosen; the newest, when there is one, is shown at once.
    il_id = 0;
    il_dates.clear();
    // Editing starts off; the only place that can turn it on is Combo1_Click, for an entry
    // isChangeableEntry accepts.
    setEditable(false);
    DbError err;
    // A read error is reported, but the window still opens and shows whatever month list came
    // back.
    const QList<PlanListEntry> months = readMonthList(shared_connection(), hoursKind(), &err);
    if (err)
        reportError(err);
    showNewest(this, months);
}

Form_tsqk::~Form_tsqk() = default;

void Form_tsqk::build()
{
    Combo1 = monthCombo(this);
    Command_add = namedButton(this, "Command_add", "添  加");
    Command_del = namedButton(this, "Command_del", "删  除");
    Command_bz = namedButton(this, "Command_bz", "备  注");
    QGroupBox *months = monthFrame(this, QStringLiteral("台时情况"), Combo1, {Command_add, Command_del, Command_bz});
    Label_bz = namedLabel(this, "Label_bz");
    QGroupBox *remark = remarkFrame(this, Label_bz);
    QPushButton *close = namedButton(this, "Command_close", "关  闭");

    auto *top = new QHBoxLayout;
    top->addWidget(months);
    top->addWidget(remark, 1);
    top->addWidget(close, 0, Qt::AlignBottom);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(buildMachineTab(), QStringLiteral("按单台设备"));
    SSTab1->addTab(buildDepartmentTab(), QStringLiteral("按使用部门"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SSTab1, 1);
    resize(1060, 680);

    // activated fires on a user's choice and not on programmatic index changes, so filling or
    // trimming the combo does not by itself reload a month.
    connect(Combo1, &QComboBox::activated, this, &Form_tsqk::Combo1_Click);
    connect(Command_add, &QPushButton::clicked, this, &Form_tsqk::Command_add_Click);
    connect(Command_del, &QPushButton::clicked, this, &Form_tsqk::Command_del_Click);
    connect(Command_bz, &QPushButton::clicked, this, &Form_tsqk::Command_bz_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Filled after both tabs are built, because the tab builders create most of these buttons.
    // Command_add and the two print buttons are left out, so they stay usable on any month.
    m_changeCommands = {Command_del, Command_bz, Command_add1, Command_del1, Command_edit1, Command_medit,
                        Command_add2, Command_del2, Command_edit2, Command_calc};
}

QWidget *Form_tsqk::buildMachineTab()
{
    auto *page = new QWidget;
    // The model is parented to the window rather than the tab page, and stays empty until
    // loadMachines fills it.
    Adodc_sb = new HoursRowsModel(kMachineColumns, this);
    Adodc_sb->setObjectName(QStringLiteral("Adodc_sb"));
    DataGrid_sb = makeHoursGrid(page, "DataGrid_sb", Adodc_sb, kMachineColumns);

    auto *labels = new QGridLayout;
    Label_sbbh = captioned(page, labels, 0, 0, "设备编号：", "Label_sbbh");
    Label_sbmc = captioned(page, labels, 1, 0, "设备名称：", "Label_sbmc");
    Label_sbxh = captioned(page, labels, 2, 0, "型    号：", "Label_sbxh");
    Label_sybm = captioned(page, labels, 3, 0, "使用部门：", "Label_sybm");
    m_machineIndicators = std::make_unique<IndicatorFrame>(page, QString());

    Command_add1 = tipped(page, "Command_add1", "添  加", "增加台时汇总设备");
    Command_del1 = tipped(page, "Command_del1", "删  除", "删除台时汇总设备");
    Command_edit1 = tipped(page, "Command_edit1", "修  改", "修改设备台时情况");
    Command_medit = tipped(page, "Command_medit", "批量修改", "批量修改设备台时情况");
    Command_print1 = namedButton(page, "Command_print1", "打  印");

    auto *below = new QHBoxLayout;
    below->addLayout(labels);
    below->addWidget(m_machineIndicators->frame(), 1);
    below->addLayout(buttonColumn({Command_add1, Command_del1, Command_edit1, Command_medit, Command_print1}));
    auto *v = new QVBoxLayout(page);
    v->addWidget(DataGrid_sb, 1);
    v->addLayout(below);

    // Moving the current row redraws the machine labels and indicators from the new row.
    connect(DataGrid_sb->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &Form_tsqk::showMachine);
    connect(Command_add1, &QPushButton::clicked, this, &Form_tsqk::Command_add1_Click);
    connect(Command_del1, &QPushButton::clicked, this, &Form_tsqk::Command_del1_Click);
    connect(Command_edit1, &QPushButton::clicked, this, &Form_tsqk::Command_edit1_Click);
    connect(Command_medit, &QPushButton::clicked, this, &Form_tsqk::Command_medit_Click);
    connect(Command_print1, &QPushButton::clicked, this, &Form_tsqk::Command_print1_Click);
    return page;
}

QWidget *Form_tsqk::buildDepartmentTab()
{
    auto *page = new QWidget;
    Adodc_bm = new HoursRowsModel(kDepartmentColumns, this);
    Adodc_bm->setObjectName(QStringLiteral("Adodc_bm"));
    DataGrid_bm = makeHoursGrid(page, "DataGrid_bm", Adodc_bm, kDepartmentColumns);

    auto *labels = new QGridLayout;
    Label_sybm_bm = captioned(page, labels, 0, 0, "使用部门：", "Label_sybm_bm");
    // Row 1 takes the spare height, so the single department caption sits at the top like the
    // machine tab's captions.
    labels->setRowStretch(1, 1);
    m_departmentIndicators = std::make_unique<IndicatorFrame>(page, QStringLiteral("_bm"));

    Command_add2 = tipped(page, "Command_add2", "添  加", "增加台时汇总设备");
    Command_del2 = tipped(page, "Command_del2", "删  除", "删除台时汇总设备");
    Command_edit2 = tipped(page, "Command_edit2", "修  改", "修改部门台时情况");
    Command_calc = tipped(page, "Command_calc", "自动计算", "根据单台设备计算部门台时情况");
    Command_print2 = namedButton(page, "Command_print2", "打  印");

    auto *below = new QHBoxLayout;
    below->addLayout(labels);
    below->addWidget(m_departmentIndicators->frame(), 1);
    below->addLayout(buttonColumn({Command_add2, Command_del2, Command_edit2, Command_calc, Command_print2}));
    auto *v = new QVBoxLayout(page);
    v->addWidget(DataGrid_bm, 1);
    v->addLayout(below);

    connect(DataGrid_bm->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &Form_tsqk::showDepartment);
    connect(Command_add2, &QPushButton::clicked, this, &Form_tsqk::Command_add2_Click);
    connect(Command_del2, &QPushButton::clicked, this, &Form_tsqk::Command_del2_Click);
    connect(Command_edit2, &QPushButton::clicked, this, &Form_tsqk::Command_edit2_Click);
    connect(Command_calc, &QPushButton::clicked, this, &Form_tsqk::Command_calc_Click);
    connect(Command_print2, &QPushButton::clicked, this, &Form_tsqk::Command_print2_Click);
    return page;
}

void Form_tsqk::reportError(const DbError &e) { msg::warning(this, e.text, msg::kTitleOperation); }

void Form_tsqk::setEditable(bool on)
{
    m_editable = on;
    // as_const keeps the range loop from detaching the implicitly shared list.
    for (QPushButton *b : std::as_const(m_changeCommands))
        b->setEnabled(on);
    setGridChangeable(DataGrid_sb, on);
    setGridChangeable(DataGrid_bm, on);
}

// ---------------------------------------------------------------------------------------------
// The month.

void Form_tsqk::Combo1_Click()
{
    // An empty entry text means there is no month to load; the shown month and its state are left
    // as they are.
    if (Combo1->currentText().isEmpty())
        return;
    // il_id is the month's key from the item data and il_dates its header dates; both must be set
    // before the loads below, which read them.
    il_id = Combo1->currentData().toInt();
    il_dates = chosenHeaderDates(Combo1);
    // No current machine or department is passed, so each grid starts on its first row.
    loadMachines(std::nullopt);
    loadDepartments(QString());
    DbError err;
    // A remark read error is reported, but the label still receives the text returned.
    Label_bz->setText(readRemark(shared_connection(), hoursKind(), il_id, &err));
    if (err)
        reportError(err);
    // Whether the month may be changed is decided last, after its rows and remark are shown.
    setEditable(isChangeableEntry(Combo1->currentIndex()));
}

void Form_tsqk::Command_add_Click()
{
    caller_tag() = hoursKind().planTag.toString();
    showMonthGenerator(this);
}

void Form_tsqk::Command_bz_Click()
{
    caller_tag() = hoursKind().planTag.toString();
    showRemark(this);
}

void Form_tsqk::Command_del_Click()
{
    // No is the default answer, so a stray Enter does not delete the month.
    if (!msg::askYesNo(this, QStringLiteral("是否删除当前台时情况？"), msg::kTitleInfo, QMessageBox::No))
        return;
    if (DbError e = deleteHoursMonth(shared_connection(), il_id, il_dates)) {
        reportError(e);
        if (e.isRowGone()) {
            // Deleted, or made again under its number, by another program: the list shows what
            // the file holds.
            DbError err;
            const QList<PlanListEntry> months = readMonthList(shared_connection(), hoursKind(), &err);
            if (err)
                reportError(err);
            showNewest(this, months);
            // When the reread list is empty, the grids and remark are cleared as well.
            if (Combo1->count() == 0)
                showNoMonth();
        }
        return;
    }
    // On success the chosen entry leaves the combo and the window shows no month instead of moving
    // to another.
    removeChosenEntry(Combo1);
    showNoMonth();
}

bool Form_tsqk::monthStillShown()
{
    // The tarvel:: qualification is needed to reach the free function; unqualified, the name would
    // resolve to this member.
    if (tarvel::monthStillShown(this, this, hoursKind(), il_id, il_dates))
        return true;
    if (Combo1->count() == 0)
        showNoMonth();
    return false;
}

// Called after a write elsewhere found a row gone: rereads both grids, keeping the current machine
// and department current where they still exist.
void Form_tsqk::rowsGone()
{
    if (!monthStillShown())
        return;
    Adodc_sb_requery();
    const std::optional<HoursRow> r = currentDepartment();
    // An empty name when no department is current makes loadDepartments start on the first row.
    loadDepartments(r ? r->sybm : QString());
}

void Form_tsqk::showNoMonth()
{
    il_id = 0;
    il_dates.clear();
    Adodc_sb->setRows({});
    Adodc_bm->setRows({});
    // With both models emptied, showMachine and showDepartment find no current row and clear their
    // labels and indicators.
    showMachine();
    showDepartment();
    Label_bz->clear();
    setEditable(false);
}

// ---------------------------------------------------------------------------------------------
// The rows.

void Form_tsqk::loadMachines(std::optional<qint32> current)
{
    DbError err;
    // Only the month's machine keys are read here; the lambda passed to setKeys reads full rows
    // for whatever list of keys it is handed.
    QList<qint64> keys = readHoursMachineKeys(shared_connection(), il_id, &err);
    if (err)
        reportError(err);
    // The lambda asks shared_connection() on each call instead of capturing a connection.
    Adodc_sb->setKeys(std::move(keys), [](const QList<qint64> &page, DbError *e) {
        return readHoursMachineRowsByKey(shared_connection(), page, e);
    });
    // A machine no longer in the month gives -1 and the grid falls back to row 0: loadMachines(42)
    // after sbnm 42 was deleted shows the first row.
    const int at = current ? rowOfMachine(*current) : -1;
    setCurrentGridRow(DataGrid_sb, at >= 0 ? at : 0);
    showMachine();
}

void Form_tsqk::loadDepartments(const QString &current)
{
    DbError err;
    HoursRows rows = readHoursDepartmentRows(shared_connection(), il_id, &err);
    if (err)
        reportError(err);
    Adodc_bm->setRows(std::move(rows));
    // Departments are matched by name; an empty name skips the search and selects row 0.
    const int at = current.isEmpty() ? -1 : Adodc_bm->rowOfDepartment(current);
    setCurrentGridRow(DataGrid_bm, at >= 0 ? at : 0);
    showDepartment();
}

std::optional<HoursRow> Form_tsqk::currentMachine() const
{
    return Adodc_sb->rowAt(currentGridRow(DataGrid_sb));
}

std::optional<HoursRow> Form_tsqk::currentDepartment() const
{
    return Adodc_bm->rowAt(currentGridRow(DataGrid_bm));
}

void Form_tsqk::showMachine()
{
    const std::optional<HoursRow> r = currentMachine();
    Label_sbbh->setText(r ? r->sbbh : QString());
    Label_sbmc->setText(r ? r->sbmc : QString());
    Label_sbxh->setText(r ? r->sbxh : QString());
    Label_sybm->setText(r ? r->sybm : QString());
    if (r)
        m_machineIndicators->show(r->indicators);
    else
        m_machineIndicators->clear();
}

void Form_tsqk::showDepartment()
{
    const std::optional<HoursRow> r = currentDepartment();
    Label_sybm_bm->setText(r ? r->sybm : QString());
    if (r)
        m_departmentIndicators->show(r->indicators);
    else
        m_departmentIndicators->clear();
}

void Form_tsqk::Adodc_sb_requery()
{
    const std::optional<HoursRow> r = currentMachine();
    // The current machine is kept by its sbnm rather than its row index, since rows may shift on
    // reread.
    loadMachines(r ? std::optional<qint32>(r->sbnm) : std::nullopt);
}

int Form_tsqk::rowOfMachine(qint32 sbnm)
{
    DbError err;
    const qint32 key = readHoursMachineKey(shared_connection(), il_id, sbnm, &err);
    if (err)
        reportError(err);
    // Two steps: sbnm to the month's key for that machine, then key to grid row; a negative key
    // gives -1 without asking the model.
    return key < 0 ? -1 : Adodc_sb->rowOfKey(key);
}

void Form_tsqk::Adodc_sb_find(qint32 sbnm)
{
    // When the machine is not in the month, rowOfMachine's -1 is passed on to setCurrentGridRow as
    // is.
    setCurrentGridRow(DataGrid_sb, rowOfMachine(sbnm));
    showMachine();
}

void Form_tsqk::refresh_sb()
{
    // With no rows shown there is no current machine to keep, and no reread is made.
    if (Adodc_sb->rowCount() > 0)
        Adodc_sb_requery();
}

void Form_tsqk::refresh_bm(const QString &as_prm) { loadDepartments(as_prm); }

void Form_tsqk::calc_zb()
{
    const std::optional<HoursRow> r = currentMachine();
    if (!r)
        return;
    const QSqlDatabase db = shared_connection();
    // Computes and writes the indicators for the current row (mainId) and its machine (sbnm) over
    // the month's dates.
    if (DbError e = calcHoursMachine(db, il_id, il_dates, r->mainId, r->sbnm)) {
        reportError(e);
        if (e.isRowGone()) {
            // the row (or the month) is no longer in the file: the window shows what it holds
            if (monthStillShown())
                Adodc_sb_requery();
            return;
        }
    }
    // An error other than a row gone is reported and still falls through. Only this one row is
    // reread and put back in place, so the grid keeps its position; if the reread finds nothing,
    // the old row stays shown.
    DbError err;
    if (const std::optional<HoursRow> now = readHoursMachineRow(db, r->mainId, &err))
        Adodc_sb->replaceRow(currentGridRow(DataGrid_sb), *now);
    if (err)
        reportError(err);
    showMachine();
}

void Form_tsqk::calc_zb_bm()
{
    const std::optional<HoursRow> r = currentDepartment();
    if (!r)
        return;
    // The calculation is keyed on sybmRead, while the reload below keeps the department current by
    // sybm.
    if (DbError e = calcHoursDepartment(shared_connection(), il_id, il_dates, r->sybmRead)) {
        reportError(e);
        // A row gone in the still-shown month, and any other error, falls through to reload the
        // departments.
        if (e.isRowGone() && !monthStillShown())
            return;
    }
    loadDepartments(r->sybm);
}

// ---------------------------------------------------------------------------------------------
// Tab "按单台设备".

void Form_tsqk::Command_add1_Click()
{
    caller_tag() = hoursKind().planTag.toString();
    showAddEquipment(this);
}

void Form_tsqk::Command_del1_Click()
{
    const std::optional<HoursRow> r = currentMachine();
    if (!r)
        return;
    if (!msg::askYesNo(this, QStringLiteral("是否删除当前设备的台时情况？"), msg::kTitleInfo, QMessageBox::No))
        return;
    // The machine is passed as sbnm and sbbh with the third field left empty, together with the
    // row's mainId.
    const DbError e = deleteHoursMachine(shared_connection(), il_id, il_dates, MachineRow{r->sbnm, r->sbbh, {}}, r->mainId);
    if (e)
        reportError(e);
    // Stops on any error other than a row gone, and on a row gone after the month was replaced; a
    // row gone in the still-shown month reloads like a success.
    if (e && (!e.isRowGone() || !monthStillShown()))
        return;
    // The row before the deleted (or gone) one becomes current; at the top, the new first row.
    const int row = currentGridRow(DataGrid_sb);
    // The row above is read before reloading: deleting the machine on row 3 reloads with row 2's
    // sbnm current.
    const std::optional<HoursRow> before = Adodc_sb->rowAt(row - 1);
    const std::optional<qint32> previous = before ? std::optional<qint32>(before->sbnm) : std::nullopt;
    loadMachines(previous);
}

void Form_tsqk::Command_edit1_Click()
{
    // The editor is opened only when the machine grid has a current row.
    if (!currentMachine())
        return;
    qorva::gui::Modal edit(new Form_tsqk_edit(this));
    edit->exec();
}

void Form_tsqk::Command_medit_Click()
{
    // Batch editing is offered only when the month has at least one machine row.
    if (Adodc_sb->rowCount() == 0)
        return;
    qorva::gui::Modal batch(new Form_tsqk_medit(this));
    batch->exec();
}

void Form_tsqk::Command_print1_Click()
{
    // This tag distinguishes the machine print from the department tab's form_tsqk_bm.
    caller_tag() = QStringLiteral("form_tsqk_sb");
    showPlanPrintChooser(this);
}

// ---------------------------------------------------------------------------------------------
// Tab "按使用部门".

void Form_tsqk::Command_add2_Click()
{
    qorva::gui::Modal add(new Form_tsqk_bm_add(this));
    add->exec();
}

void Form_tsqk::Command_del2_Click()
{
    const std::optional<HoursRow> r = currentDepartment();
    if (!r)
        return;
    if (!msg::askYesNo(this, QStringLiteral("是否删除当前部门的台时情况？"), msg::kTitleInfo, QMessageBox::No))
        return;
    // As for the calculation, the delete is keyed on sybmRead while the reselection below uses
    // sybm.
    const DbError e = deleteHoursDepartment(shared_connection(), il_id, il_dates, r->sybmRead);
    if (e)
        reportError(e);
    // Same rule as the machine delete: only a row gone in the still-shown month goes on to reload.
    if (e && (!e.isRowGone() || !monthStillShown()))
        return;
    const int row = currentGridRow(DataGrid_bm);
    // The department above the deleted one becomes current; at the top, loadDepartments falls back
    // to row 0.
    const std::optional<HoursRow> before = Adodc_bm->rowAt(row - 1);
    loadDepartments(before ? before->sybm : QString());
}

void Form_tsqk::Command_edit2_Click()
{
    if (!currentDepartment())
        return;
    qorva::gui::Modal edit(new Form_tsqk_edit_bm(this));
    edit->exec();
}

void Form_tsqk::Command_calc_Click()
{
    // The question warns that the machine figures will be totalled and will overwrite the
    // department figures; No is the default.
    if (!msg::askYesNo(this, QStringLiteral("本操作将取设备的台时情况进行统计后覆盖现有的部门台时情况，是否继续？"),
                       msg::kTitleInfo, QMessageBox::No))
        return;
    DbError err;
    {
        const BusyCursor busy;
        // The busy cursor is scoped to the calculation alone, so it is restored before any message
        // box appears.
        err = calculateDepartments(shared_connection(), il_id, il_dates);
    }
    if (err) {
        reportError(err);
        // The result is not needed: the function returns either way, and monthStillShown switches
        // months itself when it has to.
        if (err.isRowGone())
            monthStillShown();
        return;
    }
    const std::optional<HoursRow> r = currentDepartment();
    // The current department is kept by name across the reload of the recomputed rows.
    loadDepartments(r ? r->sybm : QString());
}

void Form_tsqk::Command_print2_Click()
{
    caller_tag() = QStringLiteral("form_tsqk_bm");
    // The department print goes straight to the preview window, unlike the machine tab, which
    // opens the print chooser.
    showWindow(QStringLiteral("Form_print_preview"), this);
}

} // namespace tarvel
