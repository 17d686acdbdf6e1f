// The plan window: its controls, its loading and the toolbar's states.
#include "repairs/gui/FormNdwxjh.h"

#include "gui/ByteLimitGuard.h"
#include "gui/DatePickerBox.h"
#include "gui/KeyFilter.h"
#include "gui/MessageBox.h"
#include "picker/ConditionPanel.h"
#include "picker/PickerLists.h"
#include "repairs/core/Messages.h"
#include "repairs/core/NameLists.h"
#include "repairs/core/RepairPlanRowsModel.h"
#include "repairs/gui/Placement.h"
#include "repairs/gui/WindowParts.h"
#include "shell/Submain.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

// m_kind is a reference, so the kind passed in must outlive the window; the constructor builds the
// toolbar and the three tabs, then loads.
FormNdwxjh::FormNdwxjh(const PlanWindowKind &kind, QWidget *owner) : QDialog(owner), m_kind(kind)
{
    setObjectName(kind.formName);
    setWindowTitle(kind.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    placeOnMainWindowWhenShown(this, 1000);

    // keyedToolbar fills m_actions by key, and step() later finds each button through that key to
    // enable or disable it.
    QList<ToolButton> buttons{{"添加", "addnew", "添加", [this] { addNew(); }},
                              {"修改", "edit", "修改", [this] { editCurrent(); }},
                              {"删除", "delete", "删除", [this] { deleteCurrent(); }},
                              {"取消", "undo", "取消", [this] { undo(); }},
                              {"保存", "update", "保存", [this] { save(); }},
                              {"打印", "print", "打印", [this] { print(); }},
                              {"关闭", "close", "关闭", [this] { close(); }}};
    // Inserted at index 5, before 打印, so a carry-over window shows 转接 between 保存 and 打印.
    if (kind.carriesOver)
        buttons.insert(5, {"转接", "huigun", "维修计划转接", [this] { carryOver(); }});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 4);
    layout->addWidget(keyedToolbar(this, buttons, m_actions));
    // Tab indexes: 0 is the detail, 1 the list and 2 the search; tabChanged receives these.
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->addTab(buildDetailTab(), QStringLiteral("维修计划明细"));
    m_tabs->addTab(buildListTab(), QStringLiteral("维修计划列表"));
    m_tabs->addTab(buildSearchTab(), QStringLiteral("维修计划检索"));
    layout->addWidget(m_tabs);
    resize(1000, 540);

    // The signal is connected only after the tabs are added, so adding the first tab, which makes
    // it current, does not call tabChanged while the window is half built.
    connect(m_tabs, &QTabWidget::currentChanged, this, &FormNdwxjh::tabChanged);
    // load() runs last because it fills the widgets built above.
    load();
}

FormNdwxjh::~FormNdwxjh() = default;

QWidget *FormNdwxjh::buildDetailTab()
{
    auto *page = new QWidget(this);
    auto *machine = new QGroupBox(QStringLiteral("设备信息"), page);
    auto *mg = new QGridLayout(machine);
    m_equipment = new QComboBox(machine);
    m_equipment->setObjectName(QStringLiteral("Combo1"));
    mg->addWidget(new QLabel(QStringLiteral("设备编号"), machine), 0, 0);
    mg->addWidget(m_equipment, 0, 1);
    const char *machineLabels[] = {"设备名称", "型    号", "使用部门"};
    for (int i = 0; i < 3; ++i) {
        m_machineBoxes[i] = new QLineEdit(machine);
        m_machineBoxes[i]->setObjectName(QStringLiteral("Text1(%1)").arg(3 + i));
        m_machineBoxes[i]->setReadOnly(true);
        // Example: i=0 gives at=1, placing 设备名称 in row 0, columns 2–3, beside the equipment box;
        // i=1 goes to row 1, columns 0–1; i=2 to row 1, columns 2–3.
        const int at = i + 1; // after the equipment box, two a row
        mg->addWidget(new QLabel(QString::fromUtf8(machineLabels[i]), machine), at / 2, (at % 2) * 2);
        mg->addWidget(m_machineBoxes[i], at / 2, (at % 2) * 2 + 1);
    }
    m_machine = new MachineChoice(m_equipment, m_machineBoxes[0], m_machineBoxes[1], m_machineBoxes[2]);

    // The period box takes the kind's own format and has no calendar popup; the planned date box
    // uses the default format.
    m_period = new DatePickerBox(QStringLiteral("Text1(0)"), QStringLiteral("DTPicker0"), page, m_kind.periodFormat);
    m_period->picker()->setCalendarPopup(false);
    m_date = new DatePickerBox(QStringLiteral("Text1(1)"), QStringLiteral("DTPicker1"), page);
    for (DatePickerBox *d : {m_period, m_date})
        d->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_periodPicks = new DatePicks(m_period);
    m_datePicks = new DatePicks(m_date);
    m_sheet = new QLineEdit(page);
    m_sheet->setObjectName(QStringLiteral("Text1(2)"));
    // The guards are kept as members; the sheet number is held to 4 bytes, the category to 20 and
    // the source to 40.
    m_sheetGuard = ByteLimitGuard::attach(m_sheet, 4);
    auto combo = [page](const char *name, bool editable) {
        auto *c = new QComboBox(page);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(editable);
        // NoInsert keeps text typed into an editable combo from being added to its list.
        c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };
    m_category = combo("Combo2(0)", true);
    m_categoryGuard = ByteLimitGuard::attach(m_category, 20);
    m_department = combo("Combo2(1)", false);
    m_source = combo("Combo2(2)", true);
    m_sourceGuard = ByteLimitGuard::attach(m_source, 40);
    const char *amountLabels[] = {"计划费用", "计划停机台时", "计划维修费用"};
    for (int i = 0; i < kPlanAmountCount; ++i) {
        m_amounts[i] = new QLineEdit(page);
        m_amounts[i]->setObjectName(QStringLiteral("Text1(%1)").arg(6 + i));
        m_amounts[i]->setAlignment(Qt::AlignRight);
        // Each amount box is right-aligned and passes its input through AmountFilter; only the
        // third is also capped at 7 characters.
        AmountFilter::attach(m_amounts[i]);
    }
    m_amounts[2]->setMaxLength(7);
    m_repaired = new QLineEdit(page);
    m_repaired->setObjectName(QStringLiteral("Text1(9)"));
    // 维修与否 is disabled here, and setEntriesOpen never enables it, so it only ever shows a value.
    m_repaired->setEnabled(false);

    auto *form = new QGridLayout;
    const QList<QPair<QString, QWidget *>> cells{
        {m_kind.periodLabel, m_period},
        {QStringLiteral("计划维修日期"), m_date},
        {QStringLiteral("计划来源"), m_source},
        {QStringLiteral("维修类别"), m_category},
        {QString::fromUtf8(amountLabels[0]), m_amounts[0]},
        {QString::fromUtf8(amountLabels[1]), m_amounts[1]},
        {QString::fromUtf8(amountLabels[2]), m_amounts[2]},
        {QStringLiteral("实施部门"), m_department},
        {QStringLiteral("计划单编号"), m_sheet},
        {QStringLiteral("维修与否"), m_repaired},
    };
    // The cells are laid out two a row in listed order: cell i goes to row i/2, label column
    // (i%2)*2. For example 计划停机台时 (i=5) lands in row 2, columns 2–3; the input columns 1 and 3
    // take the stretch.
    for (int i = 0; i < cells.size(); ++i) {
        form->addWidget(new QLabel(cells.at(i).first, page), i / 2, (i % 2) * 2);
        form->addWidget(cells.at(i).second, i / 2, (i % 2) * 2 + 1);
    }
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(machine);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

QWidget *FormNdwxjh::buildListTab()
{
    auto *page = new QWidget(this);
    m_rows = new RepairPlanRowsModel(m_kind.periodLabel, this);
    m_grid = listGrid(QStringLiteral("DataGrid1"), m_rows, page);
    for (const int column : {3, 11}) // the departments
        m_grid->setColumnWidth(column, 140);
    // The window's current plan follows the grid's current row through this connection.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &FormNdwxjh::currentRowChanged);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_grid);
    return page;
}

QWidget *FormNdwxjh::buildSearchTab()
{
    auto *page = new QWidget(this);
    m_search = new picker::ConditionPanel(planFields(m_kind.periodLabel), {}, page);
    // Values are read when the panel asks for them: the distinct values of the field's column for
    // this kind of plan. A read error is shown as a warning, and the list that came back is still
    // returned.
    m_search->setValueSource([this](const picker::TermField &f) {
        DbError err;
        const QStringList values = distinctPlanValues(shared_connection(), m_kind.kind, f.column, &err);
        if (err)
            msg::warning(this, err.text);
        return values;
    });
    connect(m_search, &picker::ConditionPanel::findRequested, this, &FormNdwxjh::runSearch);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_search);
    return page;
}

void FormNdwxjh::load()
{
    const QSqlDatabase db = shared_connection();
    // The entries are locked first: the window opens in browsing.
    setEntriesOpen(false);
    // Each later read runs only while err is clear, so the first failure skips the reads after it.
    // The rest of load still runs on empty lists, and the error is shown once at the end.
    DbError err = m_machine->load(db);
    if (!err)
        m_category->addItems(readListNames(db, kRepairCategories, &err));
    QStringList departments;
    if (!err)
        departments = picker::departmentNames(db, &err);
    // The departments fill the combo even when empty. They are also the search's pick entries and
    // the width hints for both department columns.
    m_department->addItems(departments);
    m_search->setPickEntries(departments);
    if (!err)
        m_source->addItems(readPlanSources(db, m_kind.kind, &err));
    emptyDetail();
    if (!err)
        reopenList({}, 0, &err);
    fitListColumns(m_grid, {{kPlanDepartColumn, departments}, {kPlanExecutingColumn, departments}});
    m_search->reset();
    // The toolbar state depends only on whether the list came back with rows.
    step(m_rows->rowCount() > 0 ? PlanStep::LoadRows : PlanStep::LoadEmpty);
    if (err)
        showError(err);
}

void FormNdwxjh::step(PlanStep s)
{
    // Each button's current enabled state is read by key (a key with no action counts as
    // disabled). applyToolbarRules changes those states for step `s`, and the new states are
    // written back.
    const std::array<QString, kPlanButtonCount> &keys = planButtonKeys();
    std::array<bool, kPlanButtonCount> states{};
    for (int i = 0; i < kPlanButtonCount; ++i)
        states[i] = m_actions.contains(keys[i]) && m_actions.value(keys[i])->isEnabled();
    const PlanRow *current = currentPlan();
    // The flag is false when there is no current plan, and also when the current plan is marked
    // repaired.
    applyToolbarRules(s, states, current && !current->ifwx);
    for (int i = 0; i < kPlanButtonCount; ++i) {
        // value() gives nullptr for a key with no action, so such keys are skipped.
        if (QAction *a = m_actions.value(keys[i]))
            a->setEnabled(states[i]);
    }
}

void FormNdwxjh::setEntriesOpen(bool open)
{
    // The combos and the equipment box are disabled, while the amount and sheet boxes only turn
    // read-only; the period and date boxes open through setOpen.
    m_equipment->setEnabled(open);
    m_period->setOpen(open);
    m_date->setOpen(open);
    for (QComboBox *c : {m_category, m_department, m_source})
        c->setEnabled(open);
    for (QLineEdit *e : m_amounts)
        e->setReadOnly(!open);
    m_sheet->setReadOnly(!open);
}

// Every database error is shown through unknownErrorText as a warning over this window.
void FormNdwxjh::showError(const DbError &e) { msg::warning(this, unknownErrorText(e)); }

} // namespace tarvel
