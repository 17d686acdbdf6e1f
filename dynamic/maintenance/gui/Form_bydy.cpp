/*
 * Builds and drives the maintenance definition window for one level. The left tab widget holds the
 * schedule list (List1) and the items tabs for machines (List2) and categories. The right side
 * shows either the schedule field block or the item block, above the shared item grid. Picking a
 * List1 machine loads its descriptive fields, its schedule row and a read-only view of the items
 * that apply to it. The unit and date are marked changed only during the window's own editing and
 * outside programmatic fills. The tab bars lock outside browsing so the shown list can't change
 * under an edit.
 */
#include "maintenance/gui/Form_bydy.h"

#include "gui/DatePicks.h"
#include "definitions/gui/ItemFields.h"
#include "gui/KeyFilter.h"
#include "gui/Modal.h"
#include "maintenance/gui/Form_bydy_define1.h"
#include "openers/MachineList.h"
#include "shell/Submain.h"

#include "core/DateMath.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarvel {

using namespace qorva;

// The kind and the store are both chosen from the caller tag, so the tag must name the level
// before the window is built.
Form_bydy::Form_bydy(const QSqlDatabase &db, QWidget *owner)
    : DefinitionWindowBase(db, maintenanceKind(caller_tag()), owner,
                           std::make_unique<MaintenanceStore>(db, caller_tag()))
{
    // Opening, step 1: the level from the caller tag.
    is_string = kind().key;
    buildUi();
    fillAtOpening(
        [this] {
            fillTree();
            refillList(MachineListId::List1);
            refillList(MachineListId::List2, true); // on the tab not shown at opening
        },
        false); // the wait box is shown and painted, not brought to the top
    {
        // The blocker keeps currentChanged from reaching tab1Changed during the switch, so the
        // explicit call below is the only one that shows the schedule page and loads List1's
        // current machine.
        const QSignalBlocker quiet(m_tab1); // the schedule page is shown once, below
        m_tab1->setCurrentIndex(1);
    }
    tab1Changed(1);
    m_tab2->setCurrentIndex(0);
    updateCommands();
}

Form_bydy::~Form_bydy() = default;

void Form_bydy::buildUi()
{
    resize(960, 620);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(toolbar());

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
    m_itemBlock = buildItemBlock();
    right->addWidget(m_itemBlock);
    right->addWidget(heading(QStringLiteral("Label_cap2")));
    QTableView *grid = fields()->grid();
    grid->setColumnWidth(0, 70);
    grid->setColumnWidth(1, 150);
    grid->setColumnWidth(2, 220);
    right->addWidget(grid, 1);

    connect(m_tab1, &QTabWidget::currentChanged, this, &Form_bydy::tab1Changed);
    connect(m_tab2, &QTabWidget::currentChanged, this, &Form_bydy::tab2Changed);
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
    m_tab2->addTab(buildCategoryPage(QStringLiteral("Command_add2"), QStringLiteral("Command_del2")),
                   QStringLiteral("设备类别"));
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

    // Makes a label and a read-only line edit, files the edit as m_text[n] under the name
    // "Text<n>", and returns it so callers can move it into a row layout.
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
    // The cycle edit leaves its grid cell and shares a row with the unit box; the days edit below
    // is handled the same way with its "天" label.
    g->removeWidget(cycle);
    cycleRow->addWidget(cycle, 1);
    m_unit = new QComboBox(block);
    m_unit->setObjectName(QStringLiteral("Combo1"));
    m_unit->addItems(maintenanceUnits());
    cycleRow->addWidget(m_unit);
    g->addLayout(cycleRow, 3, 1);

    auto *dateLabel = new QLabel(QStringLiteral("最后保养日期"), block);
    m_date = new QDateEdit(block);
    m_date->setObjectName(QStringLiteral("DTPicker1"));
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setCalendarPopup(true);
    // an empty or unreadable last date shows none until the user picks a day
    qorva::allowEmptyDate(m_date);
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

    // Only the cost field (7) accepts a decimal point. The cycle, days and hours fields take
    // digits, and every edit of them reaches scheduleEdited.
    for (int n : {5, 7, 8, 9}) {
        DigitFilter::attach(m_text[n], DigitRule{.point = n == 7});
        connect(m_text[n], &QLineEdit::textChanged, this, &Form_bydy::scheduleEdited);
    }
    // activated fires only on user choices. The flag is set only during the window's own edit
    // outside a fill, so a displayed row never counts as a unit change and the save copies the
    // unit only when the user picked one.
    connect(m_unit, &QComboBox::activated, this, [this] {
        if (!m_scheduleFilling && state() == State::OwnEditing)
            m_unitChanged = true;
        scheduleEdited();
    });
    // dateChanged also fires when code sets the date, so m_scheduleFilling keeps the display of a
    // row from marking the date changed.
    connect(m_date, &QDateEdit::dateChanged, this, [this] {
        if (!m_scheduleFilling && state() == State::OwnEditing)
            m_dateChanged = true;
        scheduleEdited();
    });
    m_unit->setEnabled(false);
    m_date->setEnabled(false);
    return block;
}

// The schedule editing of this window is the base's OwnEditing state; Browse falls through to
// Mode::Browse.
Form_bydy::Mode Form_bydy::mode() const
{
    switch (state()) {
    case State::Browse:
        break;
    case State::ItemEditing:
        return Mode::ItemEditing;
    case State::OwnEditing:
        return Mode::ScheduleEditing;
    }
    return Mode::Browse;
}

bool Form_bydy::categoryMode() const { return m_tab2->currentIndex() == 1; }

bool Form_bydy::onScheduleTab() const { return m_tab1->currentIndex() == 1; }

QList<qint64> Form_bydy::listKeys(MachineListId which, DbError *err) const
{
    return which == MachineListId::List1 ? schedules().scheduleMachineKeys(err) : schedules().itemMachineKeys(err);
}

// Reads List1's current entry. The first three characters of its text go to the effective-items
// lookup, and its key becomes m_scheduleKey. A machineData error is shown, but the fields are
// still filled from what it returned.
void Form_bydy::List1_Click()
{
    if (!ib_listselect)
        return;
    MachineList *list1 = machineList(MachineListId::List1);
    const MachineEntry current = list1->currentItem();
    const MachineRow machine = currentMachineRow(list1);
    const qint32 key = machine.id;
    const QString code = current.text().left(3);
    m_scheduleKey = key;
    DbError err;
    const MachineData d = schedules().machineData(key, &err);
    if (err)
        showError(err);
    m_text[1]->setText(d.no);
    m_text[2]->setText(d.name);
    m_text[3]->setText(d.model);
    m_text[4]->setText(d.pattern);
    retrieve_sbdy(machine);
    retrieve_bydy_sb_readonly(code, key);
    updateCommands();
}

// List2 is cleared by the base. For List1 the shown key drops to -1, which disables editing
// through browseCanEdit, and an empty machine row and key -1 are loaded.
void Form_bydy::clear_display(MachineListId which)
{
    if (which == MachineListId::List2)
        return DefinitionWindowBase::clear_display(which);
    m_scheduleKey = -1;
    for (int n : {1, 2, 3, 4})
        m_text[n]->clear();
    retrieve_sbdy({});
    retrieve_bydy_sb_readonly(QString(), -1);
    updateCommands();
}

// On a load error the previous m_schedule and its fields stay as they were.
void Form_bydy::retrieve_sbdy(const MachineRow &al_prm)
{
    DbError err;
    ScheduleRow row = loadSchedule(database(), is_string, al_prm, &err);
    if (err)
        return showError(err);
    m_schedule = row;
    showScheduleRow();
}

// Works out which source's items apply to the machine (and the code), builds its select and shows
// it in the item grid as read-only, then names the source in Label_stat.
void Form_bydy::retrieve_bydy_sb_readonly(const QString &as_prm, qint32 al_prm)
{
    DbError err;
    const EffectiveSource source = schedules().effectiveSource(al_prm, as_prm, &err);
    if (err)
        return showError(err);
    QString select;
    QVariantList binds;
    schedules().effectiveSelect(source, al_prm, &select, &binds);
    if (DbError e = itemEditor()->showReadOnly(select, binds))
        return showError(e);
    m_labelStat->setText(effectiveLabel(source));
}

// Index 1 is "保养情况". Entering it reloads the current List1 machine, so the fields match the list
// after a switch.
void Form_bydy::tab1Changed(int index)
{
    if (loading())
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

// On the schedule tab the item owner isn't shown, so switching the inner tab changes nothing
// there.
void Form_bydy::tab2Changed(int index)
{
    Q_UNUSED(index);
    if (loading() || onScheduleTab())
        return;
    showItemsOwner();
    updateCommands();
}

QString Form_bydy::addTag(MachineListId which) const
{
    return which == MachineListId::List1 ? QStringLiteral("form_bydy.list1") : QStringLiteral("form_bydy.list2");
}

QString Form_bydy::filterTag(MachineListId which) const
{
    return which == MachineListId::List1 ? QStringLiteral("form_bydy_list1") : QStringLiteral("form_bydy_list2");
}

// Only additions to List1 open the field editor. It runs modally with the caller tag set to "新增".
void Form_bydy::afterMachinesAdded(MachineListId which, int added)
{
    Q_UNUSED(added);
    // New machines of the schedule get their schedule fields at once, all of them together.
    if (which != MachineListId::List1)
        return;
    caller_tag() = QStringLiteral("新增");
    qorva::gui::Modal editor(new Form_bydy_define1(database(), this));
    editor->exec();
}

// List1 removals take the machines out of the schedule; List2 removals are the base's.
DbError Form_bydy::deleteMachineRows(MachineListId which, const MachineRows &machines, QList<qint64> *gone)
{
    if (which == MachineListId::List1)
        return schedules().deleteFromSchedule(machines, gone);
    return DefinitionWindowBase::deleteMachineRows(which, machines, gone);
}

bool Form_bydy::nothingToSave() const
{
    if (onScheduleTab())
        return list(MachineListId::List1)->count() == 0;
    return DefinitionWindowBase::nothingToSave();
}

// Uses the base's nothingToSave, not this class's override, so on the items tab the base's item
// check decides.
bool Form_bydy::templatesReadOnly() const { return onScheduleTab() || DefinitionWindowBase::nothingToSave(); }

bool Form_bydy::browseCanEdit() const
{
    // Keys are positive; both -1 and 0 leave the schedule read-only.
    if (onScheduleTab())
        return m_scheduleKey > 0; // no machine shown, no schedule row to edit
    return DefinitionWindowBase::browseCanEdit();
}

void Form_bydy::updateCommands()
{
    DefinitionWindowBase::updateCommands();
    // The base may call this before buildUi has made the tabs.
    if (!m_tab1)
        return; // still building
    const bool browse = state() == State::Browse;
    // During schedule editing the whole left side is disabled, so List1's current machine can't
    // change while its row is being edited. In item editing only the tab bars lock.
    m_tab1->setEnabled(state() != State::OwnEditing);
    m_tab1->tabBar()->setEnabled(browse);
    m_tab2->tabBar()->setEnabled(browse);
}

} // namespace tarvel
