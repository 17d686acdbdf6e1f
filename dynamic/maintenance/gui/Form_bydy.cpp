#include "maintenance/gui/Form_bydy.h"

#include "maintenance/gui/ItemFields.h"
#include "maintenance/gui/Toolbar.h"
#include "openers/MachineListWidget.h"
#include "shared/Form_wait.h"
#include "shell/Submain.h"

#include "core/Clock.h"
#include "core/DateMath.h"
#include "gui/AppInit.h"
#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace tarvel {

using namespace qorva;

Form_bydy::Form_bydy(const QSqlDatabase &db, QWidget *owner)
    : QDialog(owner), m_db(db), m_store(db, caller_tag())
{
    // Opening, step 1: the level from the caller tag, the window state at its start.
    is_string = m_store.level();
    ib_listselect = true;
    ib_move_complete = false;
    ib_save_add = true;
    ib_filter = ib_filter1 = false;
    ib_node = false;
    const DefinitionKind &kind = maintenanceKind(is_string);
    m_editor = new ItemEditor(kind, kind.definitionTexts, this);
    m_editor->setDatabase(db);
    m_editor->bindFlags(&ib_move_complete, &ib_save_add);

    setObjectName(QStringLiteral("Form_bydy"));
    setWindowTitle(is_string == QLatin1String("by2") ? QStringLiteral("二级保养定义") : QStringLiteral("一级保养定义"));
    buildUi();
    connect(m_editor, &ItemEditor::stateChanged, this, &Form_bydy::updateCommands);
    load();
}

Form_bydy::~Form_bydy() = default;

QPushButton *Form_bydy::addButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    m_buttons.insert(b->objectName(), b);
    return b;
}

void Form_bydy::buildUi()
{
    resize(960, 620);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    m_toolbar = makeToolbar(this,
                            {{"edit", "修改", "修改设备的保养定义"},
                             {"cancel", "返回", "返回保养定义的浏览状态"},
                             {"save", "保存", "保存保养定义"},
                             {"undo", "取消", "取消上次保存之后的修改"},
                             {"add", "添加", "添加保养项目"},
                             {"delete", "删除", "删除保养项目"},
                             {"saveas", "另存", "把当前保养项目保存为模板"},
                             {"mod", "模板", "对模板进行删除、改名、应用"},
                             {"exit", "关闭", "退出保养定义窗口"}},
                            &m_actions, [this](const QString &key) { toolbarClick(key); });
    outer->addWidget(m_toolbar);

    auto *body = new QHBoxLayout;
    outer->addLayout(body, 1);

    m_tab1 = new QTabWidget(this);
    m_tab1->setObjectName(QStringLiteral("SSTab1"));
    m_tab1->addTab(buildItemsTab(), QStringLiteral("保养项目"));
    m_tab1->addTab(buildMachinePage(MachineListId::List1), QStringLiteral("保养情况"));
    m_tab1->setFixedWidth(330);
    body->addWidget(m_tab1);

    auto *right = new QVBoxLayout;
    body->addLayout(right, 1);
    m_scheduleBlock = buildScheduleFields();
    right->addWidget(m_scheduleBlock);

    m_fields = new ItemFields(m_editor, this);
    connect(m_fields, &ItemFields::enterPressed, this, &Form_bydy::itemEnter);
    m_itemBlock = new QFrame(this);
    static_cast<QFrame *>(m_itemBlock)->setFrameShape(QFrame::StyledPanel);
    auto *itemLayout = new QVBoxLayout(m_itemBlock);
    itemLayout->addWidget(m_fields->makeForm(m_itemBlock, 2));
    right->addWidget(m_itemBlock);

    auto *cap2 = new QLabel(QStringLiteral("保养项目"), this);
    cap2->setObjectName(QStringLiteral("Label_cap2"));
    QFont bold = cap2->font();
    bold.setBold(true);
    cap2->setFont(bold);
    right->addWidget(cap2);
    m_fields->grid()->setModel(m_editor->model());
    m_editor->model()->setCaptions({QStringLiteral("项目编号"), QStringLiteral("保养项目名称"), QStringLiteral("保养要求"),
                                    QStringLiteral("责任者")});
    m_fields->grid()->setColumnWidth(0, 70);
    m_fields->grid()->setColumnWidth(1, 150);
    m_fields->grid()->setColumnWidth(2, 220);
    right->addWidget(m_fields->grid(), 1);

    connect(m_tab1, &QTabWidget::currentChanged, this, &Form_bydy::tab1Changed);
    connect(m_tab2, &QTabWidget::currentChanged, this, &Form_bydy::tab2Changed);
}

QWidget *Form_bydy::buildMachinePage(MachineListId which)
{
    const bool first = which == MachineListId::List1;
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *list = new QListWidget(page);
    list->setObjectName(first ? QStringLiteral("List1") : QStringLiteral("List2"));
    list->setFont(gui::fixedPitchCjkFont());
    (first ? m_list1 : m_list2) = list;
    v->addWidget(list, 1);
    const struct {
        const char *name;
        const char *caption;
        std::function<void()> action;
    } buttons[] = {
        {"Command_add", "增加设备", [this, which] { addMachines(which); }},
        {"Command_del", "删除设备", [this, which] { deleteMachines(which); }},
        {"Command_selall", "全部选中", [this, list] { selectAll(list, true); }},
        {"Command_selnone", "全部不选", [this, list] { selectAll(list, false); }},
        {"Command_filter", "筛选设备", [this, which] { filterMachines(which); }},
        {"Command_all", "取消筛选", [this, which] { cancelFilter(which); }},
    };
    auto *g = new QGridLayout;
    int at = 0;
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(b.caption), page);
        button->setObjectName(listButton(QString::fromLatin1(b.name), which)); // Command_add1 ... of List2
        m_buttons.insert(button->objectName(), button);
        connect(button, &QPushButton::clicked, this, b.action);
        g->addWidget(button, at / 3, at % 3);
        ++at;
    }
    v->addLayout(g);
    connect(list, &QListWidget::currentRowChanged, this, [this, first] {
        if (m_loading)
            return;
        if (first)
            List1_Click();
        else
            List2_Click();
    });
    return page;
}

QWidget *Form_bydy::buildItemsTab()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(2, 2, 2, 2);
    m_tab2 = new QTabWidget(page);
    m_tab2->setObjectName(QStringLiteral("SSTab2"));
    v->addWidget(m_tab2);

    m_tab2->addTab(buildMachinePage(MachineListId::List2), QStringLiteral("单台设备"));

    auto *categories = new QWidget;
    auto *cv = new QVBoxLayout(categories);
    m_tree = new QTreeWidget(categories);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    cv->addWidget(m_tree, 1);
    auto *h = new QHBoxLayout;
    h->addWidget(addButton(categories, "Command_add2", QStringLiteral("增加类别")));
    h->addWidget(addButton(categories, "Command_del2", QStringLiteral("删除类别")));
    cv->addLayout(h);
    m_tab2->addTab(categories, QStringLiteral("设备类别"));

    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { nodeClicked(node); });
    connect(m_buttons["Command_add2"], &QPushButton::clicked, this, &Form_bydy::addCategories);
    connect(m_buttons["Command_del2"], &QPushButton::clicked, this, &Form_bydy::deleteCategory);
    return page;
}

QWidget *Form_bydy::buildScheduleFields()
{
    auto *block = new QFrame(this);
    block->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(block);
    auto *cap1 = new QLabel(QStringLiteral("设备保养情况"), block);
    cap1->setObjectName(QStringLiteral("Label_cap1"));
    QFont bold = cap1->font();
    bold.setBold(true);
    cap1->setFont(bold);
    g->addWidget(cap1, 0, 0, 1, 4);

    auto text = [&](int n, const QString &label, int row, int col) {
        auto *l = new QLabel(label, block);
        auto *e = new QLineEdit(block);
        e->setObjectName(QStringLiteral("Text%1").arg(n));
        e->setReadOnly(true);
        l->setBuddy(e);
        g->addWidget(l, row, col, Qt::AlignRight);
        g->addWidget(e, row, col + 1);
        m_text[n] = e;
        return e;
    };
    text(1, QStringLiteral("设备编号"), 1, 0);
    text(2, QStringLiteral("设备名称"), 1, 2);
    text(3, QStringLiteral("型号"), 2, 0);
    text(4, QStringLiteral("规格"), 2, 2);

    auto *cycleRow = new QHBoxLayout;
    QLineEdit *cycle = text(5, QStringLiteral("保养周期"), 3, 0);
    g->removeWidget(cycle);
    cycleRow->addWidget(cycle, 1);
    m_unit = new QComboBox(block);
    m_unit->setObjectName(QStringLiteral("Combo1"));
    m_unit->addItems(maintenanceUnits());
    cycleRow->addWidget(m_unit);
    g->addLayout(cycleRow, 3, 1);

    auto *dateLabel = new QLabel(QStringLiteral("最后保养日期"), block);
    m_date = new QDateEdit(Clock::today(), block);
    m_date->setObjectName(QStringLiteral("DTPicker1"));
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setCalendarPopup(true);
    g->addWidget(dateLabel, 3, 2, Qt::AlignRight);
    g->addWidget(m_date, 3, 3);

    text(7, QStringLiteral("计划保养费用"), 4, 0);
    QLineEdit *days = text(8, QStringLiteral("计划停机天数"), 4, 2);
    g->removeWidget(days);
    auto *daysRow = new QHBoxLayout;
    daysRow->addWidget(days, 1);
    auto *label11 = new QLabel(QStringLiteral("天"), block);
    label11->setObjectName(QStringLiteral("Label11"));
    daysRow->addWidget(label11);
    g->addLayout(daysRow, 4, 3);
    text(9, QStringLiteral("计划保养工时"), 5, 0);

    m_labelStat = new QLabel(QStringLiteral("设备保养项目定义"), block);
    m_labelStat->setObjectName(QStringLiteral("Label_stat"));
    m_labelStat->setStyleSheet(QStringLiteral("color: #000080;"));
    g->addWidget(m_labelStat, 6, 0, 1, 4);

    for (int n : {5, 7, 8, 9}) {
        m_text[n]->installEventFilter(this);
        connect(m_text[n], &QLineEdit::textChanged, this, &Form_bydy::scheduleEdited);
    }
    connect(m_unit, &QComboBox::activated, this, [this] {
        if (!m_scheduleFilling && m_mode == Mode::ScheduleEditing)
            m_unitChanged = true;
        scheduleEdited();
    });
    connect(m_date, &QDateEdit::dateChanged, this, [this] {
        if (!m_scheduleFilling && m_mode == Mode::ScheduleEditing)
            m_dateChanged = true;
        scheduleEdited();
    });
    m_unit->setEnabled(false);
    m_date->setEnabled(false);
    return block;
}

void Form_bydy::load()
{
    m_loading = true;
    {
        const WaitBox wait(false); // shown and painted, not brought to the top
        fillTree();
        fillLists();
    }
    m_loading = false;
    m_tab1->setCurrentIndex(1);
    tab1Changed(1);
    m_tab2->setCurrentIndex(0);
    updateCommands();
}

void Form_bydy::fillLists()
{
    refillList(MachineListId::List1);
    refillList(MachineListId::List2);
}

void Form_bydy::fillTree()
{
    DbError err;
    const QList<CategoryRow> categories = m_store.itemCategories(&err);
    if (err)
        return showError(err);
    m_tree->clear();
    for (const CategoryRow &c : categories)
        addCategoryNode(m_tree, c.code, c.name);
    m_tree->expandAll();
}

void Form_bydy::refillList(MachineListId which)
{
    DbError err;
    const MachineRows machines =
        which == MachineListId::List1 ? m_store.scheduleMachines(&err) : m_store.itemMachines(&err);
    if (err)
        return showError(err);
    QListWidget *list = machineList(which);
    const bool wasLoading = std::exchange(m_loading, true);
    init_list(machines, list);
    if (list->count() > 0)
        list->setCurrentRow(0);
    m_loading = wasLoading;
}

void Form_bydy::showError(const DbError &e)
{
    m_lastError = e;
    msg::warning(this, e.text, msg::kTitleOperation);
}

QListWidget *Form_bydy::machineList(MachineListId which) { return which == MachineListId::List1 ? m_list1 : m_list2; }

QTreeWidget *Form_bydy::categoryTree() { return m_tree; }

bool Form_bydy::categoryMode() const { return m_tab2->currentIndex() == 1; }

bool Form_bydy::onScheduleTab() const { return m_tab1->currentIndex() == 1; }

void Form_bydy::List1_Click()
{
    if (!ib_listselect)
        return;
    qint32 key = -1;
    QString code;
    if (QListWidgetItem *cur = m_list1->count() > 0 ? m_list1->currentItem() : nullptr) {
        key = machineKey(cur);
        code = cur->text().left(3);
    }
    m_scheduleKey = key;
    DbError err;
    const MachineData d = m_store.machineData(key, &err);
    if (err)
        showError(err);
    m_text[1]->setText(d.no);
    m_text[2]->setText(d.name);
    m_text[3]->setText(d.model);
    m_text[4]->setText(d.pattern);
    retrieve_sbdy(key);
    retrieve_bydy_sb_readonly(code, key);
    updateCommands();
}

void Form_bydy::List2_Click()
{
    if (!ib_listselect)
        return;
    il_sbnm = -1;
    if (m_list2->count() > 0 && m_list2->currentItem())
        il_sbnm = machineKey(m_list2->currentItem());
    retrieve_bydy_sb(il_sbnm);
    updateCommands();
}

void Form_bydy::init_list(const MachineRows &rows, QListWidget *alist)
{
    // Filling the list is not a click on it: the filler shows the machine it wants afterwards.
    const bool wasLoading = std::exchange(m_loading, true);
    DefinitionWindow::init_list(rows, alist);
    m_loading = wasLoading;
}

void Form_bydy::clear_display(MachineListId which)
{
    if (which == MachineListId::List1) {
        m_scheduleKey = -1;
        for (int n : {1, 2, 3, 4})
            m_text[n]->clear();
        retrieve_sbdy(-1);
        retrieve_bydy_sb_readonly(QString(), -1);
    } else {
        il_sbnm = -1;
        retrieve_bydy_sb(-1);
        m_editor->clearFields();
    }
    updateCommands();
}

void Form_bydy::load_category(const QString &code, const QString &name)
{
    Q_UNUSED(name);
    if (QTreeWidgetItem *node = findCategoryNode(m_tree, code))
        m_tree->setCurrentItem(node);
    ib_node = true;
    is_lbbh = code.trimmed();
    retrieve_bydy_lb(is_lbbh);
    updateCommands();
}

void Form_bydy::nodeClicked(QTreeWidgetItem *node)
{
    if (!node || m_mode != Mode::Browse)
        return;
    ib_node = true;
    is_lbbh = categoryCode(node);
    retrieve_bydy_lb(is_lbbh);
    updateCommands();
}

void Form_bydy::retrieve_sbdy(qint32 al_prm)
{
    DbError err;
    ScheduleRow row = loadSchedule(m_db, is_string, al_prm, &err);
    if (err)
        return showError(err);
    m_schedule = row;
    showScheduleRow();
}

void Form_bydy::retrieve_bydy_sb(qint32 al_prm)
{
    if (DbError e = m_editor->load(ItemOwner::machine(al_prm)))
        showError(e);
}

void Form_bydy::retrieve_bydy_lb(const QString &as_prm)
{
    const QString code = as_prm.trimmed();
    if (DbError e = m_editor->load(code.isEmpty() ? ItemOwner{} : ItemOwner::category(code)))
        showError(e);
}

void Form_bydy::retrieve_bydy_sb_readonly(const QString &as_prm, qint32 al_prm)
{
    DbError err;
    const EffectiveSource source = m_store.effectiveSource(al_prm, as_prm, &err);
    if (err)
        return showError(err);
    QString select;
    QVariantList binds;
    m_store.effectiveSelect(source, al_prm, &select, &binds);
    if (DbError e = m_editor->showReadOnly(select, binds))
        return showError(e);
    m_labelStat->setText(effectiveLabel(source));
}

void Form_bydy::tab1Changed(int index)
{
    if (m_loading)
        return;
    if (index == 1) {
        ib_move_complete = false;
        m_itemBlock->hide();
        m_scheduleBlock->show();
        List1_Click();
    } else {
        ib_move_complete = true;
        showItemsOwner();
        m_scheduleBlock->hide();
        m_itemBlock->show();
    }
    updateCommands();
}

void Form_bydy::tab2Changed(int index)
{
    Q_UNUSED(index);
    if (m_loading || onScheduleTab())
        return;
    showItemsOwner();
    updateCommands();
}

void Form_bydy::showItemsOwner()
{
    if (categoryMode()) {
        if (ib_node) {
            retrieve_bydy_lb(is_lbbh);
        } else {
            retrieve_bydy_lb(QString());
            m_editor->clearFields();
        }
    } else {
        if (m_list2->count() == 0)
            m_editor->clearFields();
        List2_Click();
    }
}

} // namespace tarvel
