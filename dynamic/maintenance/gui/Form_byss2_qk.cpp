#include "maintenance/gui/Form_byss2_qk.h"

#include "shared/NewestMonth.h"

#include "core/Clock.h"
#include "gui/ByteLimitGuard.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "maintenance/core/MaintenanceExecution.h"
#include "maintenance/core/MaintenanceItems.h"
#include "maintenance/core/MaintenancePlan.h"
#include "maintenance/gui/Form_byss2.h"
#include "maintenance/gui/MaintenancePlanViews.h"
#include "plans/core/CycleDates.h"
#include "plans/core/MonthList.h"
#include "plans/gui/DayField.h"
#include "plans/gui/DialogParts.h"
#include "plans/gui/ExecutionDialogs.h"
#include "plans/gui/PlanDialogs.h"
#include "plans/gui/WindowParts.h"
#include "shared/GridRows.h"
#include "shell/Submain.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

namespace {

// The cell editor keeps the column's byte limit while it is typed in.
class ItemCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        const int limit = MaintenanceItemsModel::maxBytes(index.column());
        if (auto *line = qobject_cast<QLineEdit *>(editor); line && limit > 0)
            ByteLimitGuard::attach(line, limit, {QStringLiteral("输入内容长度不能超过%1个字符！").arg(limit)});
        return editor;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        QStyledItemDelegate::setEditorData(editor, index);
        if (auto *guard = editor->findChild<ByteLimitGuard *>())
            guard->accept(index.data(Qt::EditRole).toString());
    }
};

// A cell still being typed in is taken into the list before the list is saved, as leaving the
// cell would take it (or refuse it): its editor hands its text to the model and closes.
void takeOpenCell(QTableView *grid)
{
    QAbstractItemDelegate *delegate = grid->itemDelegate();
    for (QLineEdit *editor : grid->viewport()->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly)) {
        if (!editor->isVisible())
            continue;
        Q_EMIT delegate->commitData(editor);
        Q_EMIT delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

} // namespace

Form_byss2_qk::Form_byss2_qk(Form_byss2 *owner) : QDialog(owner, kFixedDialog), m_window(owner)
{
    setObjectName(QStringLiteral("Form_byss2_qk"));
    setWindowTitle(QStringLiteral("设备保养情况"));
    il_jhbh = owner->il_id;
    il_dates = owner->il_dates;
    il_sbnm = owner->currentMachine();
    const CareKind &kind = owner->kind();

    auto *grid = new QGridLayout;
    const HeadingLabels heading = addMachineHeading(this, grid, 0);
    m_no = heading.no;
    m_name = heading.name;
    m_options = std::make_unique<StatusOptions>(this, QStringLiteral("保养情况"), maintenanceStatuses());
    grid->addWidget(m_options->frame(), 3, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("实际保养日期："), this), 4, 0);
    m_day = new DayField(this);
    grid->addWidget(m_day, 4, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("具体情况："), this), 5, 0);

    m_items = new MaintenanceItemsModel(this);
    DataGrid1 = new QTableView(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setModel(m_items);
    DataGrid1->setItemDelegate(new ItemCellDelegate(DataGrid1));
    DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DataGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    DataGrid1->verticalHeader()->setDefaultSectionSize(22);
    DataGrid1->horizontalHeader()->setStretchLastSection(true);
    const int widths[] = {60, 150, 200};
    for (int c = 0; c < 3; ++c)
        DataGrid1->setColumnWidth(c, widths[c]);
    DataGrid1->setMinimumSize(560, 200);

    Command_add = namedButton(this, "Command_add", "添  加");
    Command_add->setToolTip(QStringLiteral("添加具体情况内容"));
    Command_del = namedButton(this, "Command_del", "删  除");
    Command_del->setToolTip(QStringLiteral("删除具体情况内容"));
    Command_gain = namedButton(this, "Command_gain", "提  取");
    Command_gain->setToolTip(QStringLiteral("提取保养定义"));
    auto *itemButtons = buttonRow({Command_add, Command_del, Command_gain});
    itemButtons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(DataGrid1, 1);
    layout->addLayout(itemButtons);
    Command1 = addOkCancel(this, layout);
    connect(Command1, &QPushButton::clicked, this, &Form_byss2_qk::Command1_Click);
    connect(Command_add, &QPushButton::clicked, this, &Form_byss2_qk::Command_add_Click);
    connect(Command_del, &QPushButton::clicked, this, &Form_byss2_qk::Command_del_Click);
    connect(Command_gain, &QPushButton::clicked, this, &Form_byss2_qk::Command_gain_Click);

    const QSqlDatabase db = shared_connection();
    DbError err;
    const MaintenanceRow row = readMaintenanceRow(db, kind, il_jhbh, il_sbnm, &err);
    m_read = row.read;
    is_sbbh = owner->currentMachineShown().no; // the machine as the plan window lists it
    heading.show({row.no, row.name, row.model, row.pattern, row.department});
    m_day->setMonth(row.monthEnd);
    m_day->setDay(dayDialogStart(row.monthEnd, Clock::today(), row.actual));
    m_day->markShown();
    m_options->choose(row.status);
    m_shownStatus = m_options->chosen();
    const auto follow = [this] { m_day->setDayEnabled(!m_readOnly && m_options->chosen() != kNotDone); };
    for (QRadioButton *b : m_options->buttons())
        connect(b, &QRadioButton::toggled, m_day, follow);
    // A row of an older plan is shown, not changed.
    m_readOnly = !row.found || !isNewestMonth(db, kind, il_jhbh, &err);
    if (err)
        msg::warning(this, err.text);
    follow();
    if (m_readOnly) {
        m_options->setEnabled(false);
        for (QPushButton *b : {Command_add, Command_del, Command_gain, Command1})
            b->setEnabled(false);
    }
    Adodc_requery();
    setFixedSize(sizeHint());
}

Form_byss2_qk::~Form_byss2_qk() = default;

int Form_byss2_qk::Adodc_requery()
{
    if (const DbError err = m_items->load(shared_connection(), il_jhbh, il_dates, MachineRow{il_sbnm, is_sbbh, {}}))
        msg::warning(this, err.text);
    DataGrid1_allowUpdate(m_items->rowCount() > 0);
    return m_items->rowCount();
}

bool Form_byss2_qk::planOrMachineGone() const
{
    const QSqlDatabase db = shared_connection();
    return checkMonthAsRead(db, m_window->kind().header.toString(), il_jhbh, il_dates).isRowGone()
        || machineStillThere(db, il_sbnm, is_sbbh).isRowGone();
}

void Form_byss2_qk::DataGrid1_allowUpdate(bool on) { m_items->setEditable(on && !m_readOnly); }

bool Form_byss2_qk::saveItems()
{
    takeOpenCell(DataGrid1);
    const gui::SettledSave saved = gui::saveSettling(
        this, [&](QList<RowConflicts> *conflicts) { return saveMaintenanceItems(shared_connection(), *m_items, conflicts); });
    if (saved.error)
        msg::warning(this, saved.error.text);
    if (saved.error.isRowGone()) {
        // The plan or the machine no longer the one listed: nothing was saved, the plan window
        // shows what the file holds and this dialog closes.
        if (planOrMachineGone()) {
            m_window->rowsReadAgain();
            reject();
            return false;
        }
        // An item another program deleted or renumbered (the others are saved), or the machine's
        // row gone: the list shows what the file holds, so no later save meets it again.
        Adodc_requery();
        return false;
    }
    if (!saved.saved())
        return false;
    // The list is read again: its rows hold what the file now holds (new items with their keys,
    // a field answered 否 with the stored text), so the next save compares with that.
    Adodc_requery();
    return true;
}

void Form_byss2_qk::Command_add_Click()
{
    m_items->appendItem();
    if (!saveItems())
        return;
    setCurrentGridRow(DataGrid1, m_items->rowCount() - 1);
}

void Form_byss2_qk::Command_del_Click()
{
    const int row = currentGridRow(DataGrid1);
    if (m_items->rowCount() == 0 || row < 0)
        return;
    if (!msg::askYesNo(this, QStringLiteral("是否删除当前保养情况？"), msg::kTitleInfo, QMessageBox::No))
        return;
    m_items->removeItem(row);
    if (!saveItems())
        return;
    setCurrentGridRow(DataGrid1, std::min(row, m_items->rowCount() - 1));
}

void Form_byss2_qk::Command_gain_Click()
{
    if (!saveItems())
        return;
    caller_tag() = QStringLiteral("form_byss2_qk");
    showItemPicker(this);
}

void Form_byss2_qk::Command1_Click()
{
    if (m_readOnly)
        return;
    takeOpenCell(DataGrid1);
    MaintenanceResult result{m_options->chosen(), m_day->date(), &m_read};
    result.dayEdited = m_day->edited();
    result.statusEdited = result.to != m_shownStatus;
    const gui::SettledSave saved = gui::saveSettling(this, [&](QList<RowConflicts> *conflicts) {
        return recordMaintenanceRow(shared_connection(), il_jhbh, il_dates, MachineRow{il_sbnm, is_sbbh, {}}, result, m_items,
                                    conflicts);
    });
    if (saved.error)
        msg::warning(this, saved.error.text);
    // An item another program deleted or renumbered is said, the rest saved; a machine whose row
    // is gone, or a plan or machine no longer the one listed, has nothing left to save. Either way
    // the window shows what the file holds.
    if (!saved.saved() && !saved.error.isRowGone())
        return;
    if (saved.error.isRowGone() && planOrMachineGone()) {
        m_window->rowsReadAgain();
        accept();
        return;
    }
    m_window->retrieve_ssmx(m_window->il_id, m_window->currentStatus());
    m_window->findMachine(il_sbnm);
    accept();
}

} // namespace tarvel
