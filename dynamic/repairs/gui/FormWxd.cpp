// The order window: its controls, its loading and its states.
#include "repairs/gui/FormWxd.h"

#include "gui/ByteLimitGuard.h"
#include "gui/DatePickerBox.h"
#include "gui/KeyFilter.h"
#include "gui/MessageBox.h"
#include "picker/ConditionPanel.h"
#include "picker/PickerLists.h"
#include "repairs/core/Messages.h"
#include "repairs/core/NameLists.h"
#include "repairs/core/OrderRowsModel.h"
#include "repairs/core/RepairPlanRowsModel.h"
#include "repairs/gui/Placement.h"
#include "repairs/gui/WindowParts.h"
#include "shell/Submain.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

// The order matters: the tabs are built before the signals are connected and load() runs, because
// load fills m_search, m_repairer and m_grid, and applyState needs every action and button.
FormWxd::FormWxd(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormWxd"));
    setWindowTitle(QStringLiteral("编写设备维修单"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    placeOnMainWindowWhenShown(this, 700);

    // Each entry's second text is the key that applyState looks the action up by in m_actions.
    QToolBar *toolbar = keyedToolbar(this,
                                     {{"添加", "addnew", "添加", [this] { addNew(); }},
                                      {"修改", "edit", "修改", [this] { editCurrent(); }},
                                      {"删除", "delete", "删除", [this] { deleteCurrent(); }},
                                      {"取消", "undo", "取消", [this] { undo(); }},
                                      {"保存", "update", "保存", [this] { save(); }},
                                      {"打印", "print", "打印", [this] { print(); }},
                                      {"关闭", "close", "关闭", [this] { close(); }}}, m_actions);
    m_month = new QComboBox(this);
    m_month->setObjectName(QStringLiteral("Combo1"));
    m_month->setMinimumWidth(100);
    m_refresh = new QPushButton(QStringLiteral("刷新"), this);
    m_refresh->setObjectName(QStringLiteral("Command1"));
    m_refresh->setAutoDefault(false);
    auto *top = new QHBoxLayout;
    top->addWidget(toolbar);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("计划年月"), this));
    top->addWidget(m_month);
    top->addWidget(m_refresh);

    m_plans = new RepairPlanRowsModel(QStringLiteral("计划年月"), this);
    m_planGrid = listGrid(QStringLiteral("DataGrid2"), m_plans, this);
    for (const int column : {3, 11}) // the departments
        m_planGrid->setColumnWidth(column, 140);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->addTab(buildDetailTab(), QStringLiteral("维修单明细"));
    m_tabs->addTab(buildListTab(), QStringLiteral("维修单列表"));
    m_tabs->addTab(buildSearchTab(), QStringLiteral("维修单检索"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 4);
    layout->addLayout(top);
    layout->addWidget(new QLabel(QStringLiteral("月度维修计划："), this));
    layout->addWidget(m_planGrid, 2);
    layout->addWidget(m_tabs, 3);
    resize(900, 680);

    // Picking a month reloads the plans and then reapplies the states, since "添加" depends on there
    // being plans.
    connect(m_month, &QComboBox::activated, this, [this] {
        DbError err;
        loadPlans(&err);
        applyState();
        if (err)
            showError(err);
    });
    connect(m_refresh, &QPushButton::clicked, this, &FormWxd::refresh);
    connect(m_tabs, &QTabWidget::currentChanged, this, &FormWxd::tabChanged);
    load();
}

FormWxd::~FormWxd() = default;

QWidget *FormWxd::buildDetailTab()
{
    auto *page = new QWidget(this);
    m_date = new DatePickerBox(QStringLiteral("Text1(0)"), QStringLiteral("DTPicker1"), page);
    m_date->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_datePicks = new DatePicks(m_date);
    const char *amountLabels[] = {"维修工时", "维修费用", "停机台时"};
    // m_amounts[i] is named Text1(1+i): 0 is hours, 1 is cost, 2 is downtime.
    for (int i = 0; i < 3; ++i) {
        m_amounts[i] = new QLineEdit(page);
        m_amounts[i]->setObjectName(QStringLiteral("Text1(%1)").arg(1 + i));
        m_amounts[i]->setAlignment(Qt::AlignRight);
        AmountFilter::attach(m_amounts[i]);
    }
    m_keywords = new QPlainTextEdit(page);
    m_keywords->setObjectName(QStringLiteral("Text1(4)"));
    // The box is two text lines plus 12 pixels high.
    m_keywords->setFixedHeight(m_keywords->fontMetrics().lineSpacing() * 2 + 12);
    // The keywords are held to a limit of 50 by the guard attached here.
    m_keywordGuard = ByteLimitGuard::attach(m_keywords, 50);
    m_repairer = new QComboBox(page);
    m_repairer->setObjectName(QStringLiteral("Combo2"));
    m_repairer->setEditable(true);
    // Names typed into the repairer box are not added to its list.
    m_repairer->setInsertPolicy(QComboBox::NoInsert);
    m_scheme = new QPlainTextEdit(page);
    m_scheme->setObjectName(QStringLiteral("Text1(5)"));
    m_scheme->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scheme->setToolTip(QStringLiteral("在其上双击\"维修方案\"将输出到WORD文档中"));
    // Mouse events of a QPlainTextEdit arrive at its viewport, so the double-click filter is
    // installed there rather than on the edit.
    m_scheme->viewport()->installEventFilter(this);

    auto *machine = new QGroupBox(QStringLiteral("设备信息"), page);
    auto *mg = new QGridLayout(machine);
    const char *machineLabels[] = {"设备编号", "设备名称", "型    号", "使用部门"};
    for (int i = 0; i < 4; ++i) {
        m_machineBoxes[i] = new QLineEdit(machine);
        m_machineBoxes[i]->setObjectName(QStringLiteral("Text1(%1)").arg(6 + i));
        m_machineBoxes[i]->setReadOnly(true);
        mg->addWidget(new QLabel(QString::fromUtf8(machineLabels[i]), machine), i, 0);
        mg->addWidget(m_machineBoxes[i], i, 1);
    }
    m_parts = new QPushButton(QStringLiteral("更换备件"), machine);
    m_parts->setObjectName(QStringLiteral("Cmdghbj"));
    m_condition = new QPushButton(QStringLiteral("维修前（后）技术状况"), machine);
    m_condition->setObjectName(QStringLiteral("cmdJszk1"));
    for (QPushButton *b : {m_parts, m_condition}) {
        b->setAutoDefault(false);
        // Both buttons go in rows after the four machine rows, each spanning the label and box
        // columns.
        mg->addWidget(b, mg->rowCount(), 0, 1, 2);
    }
    connect(m_parts, &QPushButton::clicked, this, &FormWxd::openParts);
    connect(m_condition, &QPushButton::clicked, this, &FormWxd::openCondition);

    auto *form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("维修日期"), page), 0, 0);
    form->addWidget(m_date, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("维修人"), page), 0, 2);
    form->addWidget(m_repairer, 0, 3);
    // Row 1 reads, left to right: downtime (i=2, columns 0–1), hours (i=0, columns 2–3), cost
    // (i=1, columns 4–5).
    const int amountColumn[] = {2, 4, 0}; // 停机台时, 维修工时, 维修费用 in one row
    for (int i = 0; i < 3; ++i) {
        form->addWidget(new QLabel(QString::fromUtf8(amountLabels[i]), page), 1, amountColumn[i]);
        form->addWidget(m_amounts[i], 1, amountColumn[i] + 1);
    }
    form->addWidget(new QLabel(QStringLiteral("维修内容的关键词"), page), 2, 0);
    form->addWidget(m_keywords, 2, 1, 1, 5);
    form->addWidget(new QLabel(QStringLiteral("维修方案："), page), 3, 0, 1, 6);
    form->addWidget(m_scheme, 4, 0, 1, 6);
    form->setRowStretch(4, 1);

    auto *layout = new QHBoxLayout(page);
    layout->addLayout(form, 3);
    layout->addWidget(machine, 1, Qt::AlignTop);
    return page;
}

QWidget *FormWxd::buildListTab()
{
    auto *page = new QWidget(this);
    m_orders = new OrderRowsModel(true, this);
    m_grid = listGrid(QStringLiteral("DataGrid1"), m_orders, page);
    m_grid->setColumnWidth(3, 140);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // A row change shows that order only while browsing, so entries being typed are not
    // overwritten.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (m_mode == Mode::Browsing)
            showOrder(currentOrder());
    });
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_grid);
    return page;
}

QWidget *FormWxd::buildSearchTab()
{
    auto *page = new QWidget(this);
    picker::ConditionPanelNames names;
    names.andButton = QStringLiteral("cmdAdd");
    names.orButton = QStringLiteral("cmdOr");
    names.findButton = QStringLiteral("cmdFind2");
    names.clearButton = QStringLiteral("cmdClear2");
    m_search = new picker::ConditionPanel(orderFields(), names, page);
    // Each field's pick list is read as the distinct values of its column. A read error is warned
    // about, and whatever was read is still returned.
    m_search->setValueSource([this](const picker::TermField &f) {
        DbError err;
        const QStringList values = distinctOrderValues(shared_connection(), f.column, &err);
        if (err)
            msg::warning(this, err.text);
        return values;
    });
    connect(m_search, &picker::ConditionPanel::findRequested, this, &FormWxd::runSearch);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_search);
    return page;
}

void FormWxd::load()
{
    const QSqlDatabase db = shared_connection();
    DbError err;
    // The department names are read before the error check, so the search panel gets them even
    // when the read failed.
    const QStringList departments = picker::departmentNames(db, &err);
    m_search->setPickEntries(departments);
    // Each later step runs only while there is still no error. The column fitting, search reset
    // and states run regardless, and at most one error is shown at the end.
    if (!err)
        m_repairer->addItems(readPersons(db, &err));
    // No repairer is preselected.
    m_repairer->setCurrentIndex(-1);
    if (!err)
        fillMonths(&err);
    if (!err)
        loadPlans(&err);
    if (!err)
        reopenOrders({}, 0, &err);
    fitListColumns(m_grid, {{kOrderDepartColumn, departments}});
    m_search->reset();
    applyState();
    if (err)
        showError(err);
}

bool FormWxd::eventFilter(QObject *watched, QEvent *e)
{
    // The double-click is consumed after the export; all other events take the normal path.
    if (watched == m_scheme->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        exportScheme();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void FormWxd::applyState()
{
    // Adding needs plans, while editing, deleting, printing and the two machine buttons need
    // orders. Undo and save work only while entering. Adding also locks the month, the refresh and
    // the plan grid, which keeps the order's plan fixed.
    const bool entering = m_mode != Mode::Browsing;
    const bool plans = m_plans->rowCount() > 0;
    const bool orders = m_orders->rowCount() > 0;
    m_actions.value(QStringLiteral("addnew"))->setEnabled(!entering && plans);
    for (const char *key : {"edit", "delete", "print"})
        m_actions.value(QString::fromLatin1(key))->setEnabled(!entering && orders);
    m_parts->setEnabled(!entering && orders);
    m_condition->setEnabled(!entering && orders);
    m_actions.value(QStringLiteral("undo"))->setEnabled(entering);
    m_actions.value(QStringLiteral("update"))->setEnabled(entering);
    // A new order belongs to the plan current when it was begun: the plans stay put meanwhile.
    const bool adding = m_mode == Mode::Adding;
    m_month->setEnabled(!adding);
    m_refresh->setEnabled(!adding);
    m_planGrid->setEnabled(!adding);
    setEntriesOpen(entering);
}

// The machine boxes are not touched here; they stay read-only in every mode.
void FormWxd::setEntriesOpen(bool open)
{
    m_date->setOpen(open);
    for (QLineEdit *e : m_amounts)
        e->setReadOnly(!open);
    m_keywords->setReadOnly(!open);
    m_scheme->setReadOnly(!open);
    m_repairer->setEnabled(open);
}

void FormWxd::showError(const DbError &e) { msg::warning(this, unknownErrorText(e)); }

} // namespace tarvel
