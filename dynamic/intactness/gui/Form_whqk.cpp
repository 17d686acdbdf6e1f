/*
 * Shows the monthly intactness records: a month combo with add, delete and remark commands, tabs
 * that share one grid of the month's machines, and totals with the intact rate. Choosing a month
 * sets il_id and il_dates, then rereads the rows and remark and decides whether changes are
 * allowed. Switching tabs moves the shared grid onto the new page and rereads, with that tab's
 * caption passed to the select. Store failures that report a gone row reread the month list and
 * the rows.
 */
#include "intactness/gui/Form_whqk.h"

#include "gui/Modal.h"
#include "intactness/core/MonthStatus.h"
#include "intactness/gui/Form_whqk_print.h"
#include "intactness/gui/Form_whqk_qk.h"
#include "plans/core/MonthList.h"
#include "plans/gui/PlanDialogs.h"
#include "plans/gui/PlanGrid.h"
#include "plans/gui/PlanLists.h"
#include "plans/gui/RepairHandOver.h"
#include "plans/gui/WindowParts.h"
#include "shared/GridRows.h"
#include "shared/SharedDialogs.h"
#include "shell/Submain.h"

#include "core/QueryRowsModel.h"
#include "gui/MessageBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

using namespace qorva;

namespace tarvel {

namespace {

// This is the month kind for intactness records, used for the month list and remark reads.
const CareKind &months() { return careKind(Care::Whqk); }

} // namespace

Form_whqk::Form_whqk(QWidget *owner) : QDialog(owner, kWindowFlags)
{
    setObjectName(QStringLiteral("Form_whqk"));
    setWindowTitle(QStringLiteral("设备完好情况"));
    // No month is held until showNewest chooses one. The window starts unchangeable, so an empty
    // list leaves the change commands off.
    il_id = 0;
    il_dates.clear();
    build();
    setChangeable(false);
    DbError err;
    const QList<PlanListEntry> entries = readMonthList(shared_connection(), months(), &err);
    if (err)
        msg::warning(this, err.text);
    // A read error is shown, but the window still opens with whatever entries came back.
    showNewest(this, entries);
}

Form_whqk::~Form_whqk() = default;

void Form_whqk::build()
{
    Combo1 = monthCombo(this);
    Command_add = namedButton(this, "Command_add", "添  加");
    Command_del = namedButton(this, "Command_del", "删  除");
    Command_bz = namedButton(this, "Command_bz", "备  注");
    Label_bz = namedLabel(this, "Label_bz");
    auto *top = new QHBoxLayout;
    top->addWidget(monthFrame(this, QStringLiteral("月度完好情况"), Combo1, {Command_add, Command_del, Command_bz}));
    top->addWidget(remarkFrame(this, Label_bz), 1);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Each tab gets an empty page with a layout. The grid and its buttons live in m_shared, which
    // starts on tab 0 and is moved to whichever page is current.
    for (const QString &caption : monthTabCaptions()) {
        auto *page = new QWidget(SSTab1);
        new QVBoxLayout(page);
        SSTab1->addTab(page, caption);
    }
    m_shared = new QWidget(this);
    auto *shared = new QVBoxLayout(m_shared);
    shared->setContentsMargins(0, 0, 0, 0);
    Command_add1 = namedButton(m_shared, "Command_add1", "添  加");
    Command_del1 = namedButton(m_shared, "Command_del1", "删  除");
    Command_edit = namedButton(m_shared, "Command_edit", "修  改");
    Command_wx = namedButton(m_shared, "Command_wx", "添加到维修计划");
    auto *gridButtons = new QHBoxLayout;
    for (QPushButton *b : {Command_add1, Command_del1, Command_edit, Command_wx})
        gridButtons->addWidget(b);
    gridButtons->addStretch();
    shared->addLayout(gridButtons);
    Adodc_jh = new QueryRowsModel(this);
    DataGrid1 = new QTableView(m_shared);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setModel(Adodc_jh);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->verticalHeader()->setDefaultSectionSize(22);
    DataGrid1->horizontalHeader()->setStretchLastSection(true);
    shared->addWidget(DataGrid1, 1);
    static_cast<QVBoxLayout *>(SSTab1->widget(0)->layout())->addWidget(m_shared);
    // The repair-plan command starts hidden for tab 0, and SSTab1_Click shows it on the other
    // tabs.
    Command_wx->setVisible(false);

    Label_zs = namedLabel(this, "Label_zs");
    Label_wh = namedLabel(this, "Label_wh");
    Label_whl = namedLabel(this, "Label_whl");
    auto *totals = new QHBoxLayout;
    // Each total has a caption before it and an optional unit after it. The rate has an empty
    // unit, so no label is added after it.
    for (const auto &[before, label, after] : {std::tuple{"设备总数：", Label_zs, "台"}, std::tuple{"完好设备：", Label_wh, "台"},
                                               std::tuple{"完好率：", Label_whl, ""}}) {
        totals->addWidget(new QLabel(QString::fromUtf8(before), this));
        label->setMinimumWidth(60);
        totals->addWidget(label);
        if (*after)
            totals->addWidget(new QLabel(QString::fromUtf8(after), this));
        totals->addSpacing(24);
    }
    totals->addStretch();
    Command_print = namedButton(this, "Command_print", "打  印");
    Command1 = namedButton(this, "Command1", "关  闭");
    totals->addWidget(Command_print);
    totals->addWidget(Command1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(totals);
    resize(1000, 640);

    connect(Combo1, &QComboBox::activated, this, &Form_whqk::Combo1_Click);
    connect(SSTab1, &QTabWidget::currentChanged, this, &Form_whqk::SSTab1_Click);
    // A double-click opens the editor whenever rows exist, without the m_newest check that
    // Command_edit makes.
    connect(DataGrid1, &QTableView::doubleClicked, this, [this] {
        if (Adodc_jh->rowCount() > 0)
            openMachine();
    });
    connect(Command_add, &QPushButton::clicked, this, &Form_whqk::Command_add_Click);
    connect(Command_del, &QPushButton::clicked, this, &Form_whqk::Command_del_Click);
    connect(Command_bz, &QPushButton::clicked, this, &Form_whqk::Command_bz_Click);
    connect(Command_add1, &QPushButton::clicked, this, &Form_whqk::Command_add1_Click);
    connect(Command_del1, &QPushButton::clicked, this, &Form_whqk::Command_del1_Click);
    connect(Command_edit, &QPushButton::clicked, this, &Form_whqk::Command_edit_Click);
    connect(Command_wx, &QPushButton::clicked, this, &Form_whqk::Command_wx_Click);
    connect(Command_print, &QPushButton::clicked, this, &Form_whqk::Command_print_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

void Form_whqk::setChangeable(bool newest)
{
    m_newest = newest;
    // Command_add, Command_wx and Command_print are left out, so they stay as they are in any
    // month.
    for (QPushButton *b : {Command_del, Command_bz, Command_add1, Command_del1, Command_edit})
        b->setEnabled(newest);
    setGridChangeable(DataGrid1, newest);
}

QString Form_whqk::currentTabCaption() const { return SSTab1->tabText(SSTab1->currentIndex()); }

void Form_whqk::Combo1_Click()
{
    // Empty combo text means no month is listed. il_id, the grid and the remark then stay as they
    // were.
    if (Combo1->currentText().isEmpty())
        return;
    il_id = Combo1->currentData().toInt();
    il_dates = chosenHeaderDates(Combo1);
    retrieve_whmx(il_id);
    showMonthRemark(this, Label_bz, months(), il_id);
    setChangeable(isChangeableEntry(Combo1->currentIndex()));
}

void Form_whqk::SSTab1_Click()
{
    // addWidget reparents m_shared into the new page, so one grid and button row serve all the
    // tabs.
    static_cast<QVBoxLayout *>(SSTab1->currentWidget()->layout())->addWidget(m_shared);
    Command_wx->setVisible(SSTab1->currentIndex() != 0);
    // Rows are reread only while a month is chosen, and the select now uses the new tab caption.
    if (!Combo1->currentText().isEmpty())
        retrieve_whmx(il_id);
}

void Form_whqk::retrieve_whmx(qint32 al_prm)
{
    // The select depends on the tab caption, so each tab lists a different set of rows for the
    // same month.
    const SqlStatement s = monthRowsSelect(al_prm, currentTabCaption());
    if (DbError e = Adodc_jh->reload(shared_connection(), s.sql, s.binds))
        msg::warning(this, e.text);
    const struct {
        const char *field;
        const char *caption;
    } shown[] = {{"sbbh", "设备编号"}, {"sbmc", "名称"},     {"sbxh", "型号"},
                 {"sbgg", "规格"},     {"sybm", "使用部门"}, {"bz", "情况说明"}};
    // Every column is hidden first, and only the six listed are captioned and shown. Fields such
    // as sbnm, main_id, wh and zt stay readable by currentMachine() but are not seen.
    for (int c = 0; c < Adodc_jh->columnCount(); ++c)
        DataGrid1->setColumnHidden(c, true);
    for (const auto &f : shown) {
        Adodc_jh->setCaption(QString::fromLatin1(f.field), QString::fromUtf8(f.caption));
        DataGrid1->setColumnHidden(Adodc_jh->fieldIndex(QString::fromLatin1(f.field)), false);
    }
    // After every reload the first row becomes current. Callers that want another row search for
    // it afterwards.
    if (Adodc_jh->rowCount() > 0)
        setCurrentGridRow(DataGrid1, 0);
    showTotals();
}

void Form_whqk::showTotals()
{
    DbError err;
    // The totals are read for the month id alone, so they do not change with the tab shown.
    const MonthTotals t = readMonthTotals(shared_connection(), il_id, &err);
    if (err)
        msg::warning(this, err.text);
    Label_zs->setText(QString::number(t.all));
    Label_wh->setText(QString::number(t.intact));
    Label_whl->setText(intactRateText(t));
}

int Form_whqk::currentRow() const { return currentGridRow(DataGrid1); }

MonthMachine Form_whqk::currentMachine() const
{
    const int r = currentRow();
    // With no current row, a default MonthMachine is returned, and callers treat sbnm < 0 as no
    // machine.
    if (r < 0 || r >= Adodc_jh->rowCount())
        return {};
    auto text = [&](const char *field) { return Adodc_jh->value(r, QString::fromLatin1(field)).toString(); };
    return MonthMachine{Adodc_jh->value(r, QStringLiteral("sbnm")).toInt(), Adodc_jh->value(r, QStringLiteral("main_id")).toInt(),
                        text("sbbh"), text("sbmc"), text("sbxh"), text("sbgg"), text("sybm"), text("wh"), text("zt"),
                        text("bz")};
}

// A sbnm that is not among the rows leaves no row current.
void Form_whqk::Adodc_jh_find(qint32 sbnm)
{
    const int column = Adodc_jh->fieldIndex(QStringLiteral("sbnm"));
    for (int r = 0; r < Adodc_jh->rowCount(); ++r) {
        if (Adodc_jh->value(r, column).toInt() == sbnm)
            return setCurrentGridRow(DataGrid1, r);
    }
    setCurrentGridRow(DataGrid1, -1);
}

void Form_whqk::findEquipmentNo(const QString &sbbh)
{
    const int column = Adodc_jh->fieldIndex(QStringLiteral("sbbh"));
    for (int r = 0; r < Adodc_jh->rowCount(); ++r) {
        if (Adodc_jh->value(r, column).toString() == sbbh)
            return setCurrentGridRow(DataGrid1, r);
    }
    setCurrentGridRow(DataGrid1, -1);
}

// Returns the code of the row above the current one, or empty when the first row is current or
// none is.
QString Form_whqk::previousEquipmentNo() const
{
    const int r = currentRow();
    return r > 0 ? Adodc_jh->value(r - 1, QStringLiteral("sbbh")).toString() : QString();
}

void Form_whqk::afterMachineStored(bool verdictChanged, const QString &sbbh)
{
    // After a change that may take the machine out of this tab's rows, the row above it is found
    // instead. Otherwise the same machine is found again. If the first row was current, find is
    // empty and the first row stays current.
    const QString find = verdictChanged ? previousEquipmentNo() : sbbh;
    retrieve_whmx(il_id);
    if (!find.isEmpty())
        findEquipmentNo(find);
}

void Form_whqk::rowsReadAgain(const QString &sbbh)
{
    // The month itself may be gone, or made again under its number: the list is read again too,
    // and the month shown stays chosen while it is listed as read.
    const qint32 shown = il_id;
    // The chosen entry's dates are taken before the list is reread, because the month is matched
    // on its number and dates together.
    const QStringList dates = chosenHeaderDates(Combo1);
    DbError err;
    const QList<PlanListEntry> entries = readMonthList(shared_connection(), months(), &err);
    if (err)
        msg::warning(this, err.text);
    const bool listed = std::any_of(entries.cbegin(), entries.cend(), [&](const PlanListEntry &e) {
        return e.jhbh == shown && e.dates == dates;
    });
    if (!listed) {
        showNewest(this, entries);
        // showNewest may leave the combo empty, in which case the window shows no month at all.
        if (Combo1->count() == 0)
            showNoMonth();
        return;
    }
    retrieve_whmx(il_id); // the first row current
    const int column = Adodc_jh->fieldIndex(QStringLiteral("sbbh"));
    // An empty sbbh, or one not found, leaves the reload's first row current.
    for (int r = 0; !sbbh.isEmpty() && r < Adodc_jh->rowCount(); ++r) {
        if (Adodc_jh->value(r, column).toString() == sbbh)
            return setCurrentGridRow(DataGrid1, r);
    }
}

void Form_whqk::showNoMonth()
{
    // il_id 0 stands for no month, as in the constructor. The grid is reread for it, the labels
    // are cleared and change commands are switched off.
    il_id = 0;
    il_dates.clear();
    retrieve_whmx(il_id);
    for (QLabel *l : {Label_bz, Label_zs, Label_wh, Label_whl})
        l->clear();
    setChangeable(false);
}

void Form_whqk::Command_add_Click()
{
    // The tag tells the shared month generator which window called it.
    caller_tag() = QStringLiteral("form_whqk");
    showMonthGenerator(this);
}

void Form_whqk::Command_del_Click()
{
    // This is checked here as well as through the button's enabled state.
    if (!m_newest)
        return;
    if (!msg::askYesNo(this, QStringLiteral("是否删除当前月的完好情况？"), msg::kTitleInfo, QMessageBox::No))
        return;
    // The month is deleted by number and dates. If its row is gone, the list is reread with no
    // machine to find.
    if (DbError e = deleteIntactnessMonth(shared_connection(), il_id, chosenHeaderDates(Combo1))) {
        msg::warning(this, e.text);
        if (e.isRowGone())
            rowsReadAgain(QString());
        return;
    }
    // On success the entry is removed from the combo and no month is shown, rather than another
    // month being chosen.
    removeChosenEntry(Combo1);
    showNoMonth();
}

void Form_whqk::Command_bz_Click()
{
    caller_tag() = QStringLiteral("form_whqk");
    showRemark(this);
}

void Form_whqk::Command_add1_Click()
{
    caller_tag() = QStringLiteral("form_whqk");
    showAddEquipment(this);
}

void Form_whqk::Command_del1_Click()
{
    const MonthMachine m = currentMachine();
    if (m.sbnm < 0)
        return;
    if (!msg::askYesNo(this, QStringLiteral("是否在当月完好情况中删除当前设备？"), msg::kTitleInfo, QMessageBox::No))
        return;
    // The removal gets the row as read: the month, its dates, the machine number, its code and the
    // main id.
    if (DbError e = removeMonthMachine(shared_connection(), MonthRowRead{il_id, il_dates, m.sbnm, m.sbbh, m.mainId})) {
        msg::warning(this, e.text);
        // If the row is gone, the machine above it is searched for after the reread.
        if (e.isRowGone())
            rowsReadAgain(previousEquipmentNo());
        return;
    }
    // Passing true makes the row above current, because the removed machine is no longer listed.
    afterMachineStored(true, m.sbbh);
}

void Form_whqk::Command_edit_Click()
{
    // Editing needs rows to be present and a month that allows changes.
    if (Adodc_jh->rowCount() > 0 && m_newest)
        openMachine();
}

void Form_whqk::openMachine()
{
    // The modal machine editor opens only while a machine row is current.
    if (currentMachine().sbnm < 0)
        return;
    qorva::gui::Modal dialog(new Form_whqk_qk(this));
    dialog->exec();
}

void Form_whqk::Command_wx_Click()
{
    const MonthMachine m = currentMachine();
    // Nothing is handed over without rows and a current machine.
    if (Adodc_jh->rowCount() == 0 || m.sbnm < 0)
        return;
    handToRepairPlan(this, m.sbnm, m.sbbh, QStringLiteral("完好"));
}

void Form_whqk::Command_print_Click()
{
    // Printing runs in its own modal dialog with this window as owner.
    qorva::gui::Modal dialog(new Form_whqk_print(this));
    dialog->exec();
}

} // namespace tarvel
