// The record window: its controls, its loading and its states.
#include "accidents/gui/FormShigu.h"

#include "accidents/core/RecordFields.h"
#include "accidents/core/RecordRowsModel.h"
#include "gui/ByteLimitGuard.h"
#include "gui/DatePickerBox.h"
#include "gui/KeyFilter.h"
#include "gui/MessageBox.h"
#include "picker/ConditionPanel.h"
#include "picker/PickerLists.h"
#include "repairs/core/Messages.h"
#include "repairs/core/NameLists.h"
#include "repairs/gui/Placement.h"
#include "repairs/gui/WindowParts.h"
#include "shell/Submain.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

// The record kind decides the window name, captions, labels and field lists; the window loads its
// data as soon as it is built.
FormShigu::FormShigu(const RecordKind &kind, QWidget *owner) : QDialog(owner), m_kind(kind)
{
    setObjectName(kind.formName);
    setWindowTitle(kind.caption());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    placeOnMainWindowWhenShown(this, 700);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 4);
    // The second string of each entry is its key in m_actions, which applyState looks up by these
    // exact keys.
    layout->addWidget(keyedToolbar(this,
                                   {{"添加", "addnew", "添加", [this] { addNew(); }},
                                    {"修改", "edit", "修改", [this] { editCurrent(); }},
                                    {"删除", "delete", "删除", [this] { deleteCurrent(); }},
                                    {"取消", "undo", "取消", [this] { undo(); }},
                                    {"保存", "update", "保存", [this] { save(); }},
                                    {"word", "word", "输出到WORD文档", [this] { exportDocument(); }},
                                    {"打印", "print", "打印", [this] { print(); }},
                                    {"关闭", "close", "关闭", [this] { close(); }}}, m_actions));
    // Tab indices 0, 1 and 2 are the record, list and query pages, the same indices passed to
    // tabCaption.
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->addTab(buildRecordTab(), kind.tabCaption(0));
    m_tabs->addTab(buildListTab(), kind.tabCaption(1));
    m_tabs->addTab(buildQueryTab(), kind.tabCaption(2));
    layout->addWidget(m_tabs);
    resize(820, 560);

    // Connected only after the tabs are added, because adding the first tab emits currentChanged
    // and would otherwise call tabChanged before loading.
    connect(m_tabs, &QTabWidget::currentChanged, this, &FormShigu::tabChanged);
    // Loading empties the form, fills the name lists and the grid, then sets the controls for
    // viewing.
    load();
}

FormShigu::~FormShigu() = default;

QWidget *FormShigu::buildRecordTab()
{
    auto *page = new QWidget(this);
    auto *machine = new QGroupBox(QStringLiteral("设备信息"), page);
    auto *mg = new QGridLayout(machine);
    m_equipment = new QComboBox(machine);
    m_equipment->setObjectName(QStringLiteral("Combo1"));
    m_find = new QPushButton(QStringLiteral("查询检索"), machine);
    m_find->setObjectName(QStringLiteral("cmdFind"));
    m_find->setAutoDefault(false);
    connect(m_find, &QPushButton::clicked, this, &FormShigu::searchEquipment);
    // The arrow buttons step backwards and forwards through equipment search results; applyState
    // hides them whenever the window is not editing.
    m_previous = new QToolButton(machine);
    m_previous->setObjectName(QStringLiteral("cmdSy"));
    m_previous->setArrowType(Qt::LeftArrow);
    connect(m_previous, &QToolButton::clicked, this, [this] { stepSearch(-1); });
    m_next = new QToolButton(machine);
    m_next->setObjectName(QStringLiteral("cmdXy"));
    m_next->setArrowType(Qt::RightArrow);
    connect(m_next, &QToolButton::clicked, this, [this] { stepSearch(1); });
    mg->addWidget(new QLabel(QStringLiteral("设备编号"), machine), 0, 0);
    mg->addWidget(m_equipment, 0, 1);
    auto *findRow = new QHBoxLayout;
    findRow->addWidget(m_find);
    findRow->addWidget(m_previous);
    findRow->addWidget(m_next);
    findRow->addStretch();
    mg->addLayout(findRow, 0, 2, 1, 4);
    const char *machineLabels[] = {"设备名称", "型    号", "使用部门"};
    // Machine name, model and department are read-only: they show the chosen machine and are never
    // typed into.
    for (int i = 0; i < 3; ++i) {
        m_machineBoxes[i] = new QLineEdit(machine);
        // Object names Text1(4) to Text1(6) fit the numbering of the date Text1(0), the course
        // Text1(2), the handling Text1(3) and the amounts Text1(7) to Text1(11).
        m_machineBoxes[i]->setObjectName(QStringLiteral("Text1(%1)").arg(4 + i));
        m_machineBoxes[i]->setReadOnly(true);
        // Label and box pairs take columns 0-1, 2-3 and 4-5, in the row under the equipment
        // number.
        mg->addWidget(new QLabel(QString::fromUtf8(machineLabels[i]), machine), 1, i * 2);
        mg->addWidget(m_machineBoxes[i], 1, i * 2 + 1);
    }
    m_machine = new MachineChoice(m_equipment, m_machineBoxes[0], m_machineBoxes[1], m_machineBoxes[2]);

    auto *form = new QGridLayout;
    m_date = new DatePickerBox(QStringLiteral("Text1(0)"), QStringLiteral("DTPicker1"), page);
    m_datePicks = new DatePicks(m_date);
    form->addWidget(new QLabel(QStringLiteral("发生日期"), page), 0, 0);
    form->addWidget(m_date, 0, 1);
    const QString nameLabels[] = {m_kind.typeLabel(), QStringLiteral("责任人"), m_kind.causeLabel()};
    // Byte limits per box: type 20, person 10, cause 50. The boxes are editable, but NoInsert
    // keeps typed text out of their item lists.
    const int nameBytes[] = {20, 10, 50};
    for (int i = 0; i < 3; ++i) {
        m_names[i] = new QComboBox(page);
        m_names[i]->setObjectName(QStringLiteral("Combo2(%1)").arg(i));
        m_names[i]->setEditable(true);
        m_names[i]->setInsertPolicy(QComboBox::NoInsert);
        m_nameGuards[i] = ByteLimitGuard::attach(m_names[i], nameBytes[i]);
    }
    form->addWidget(new QLabel(nameLabels[0], page), 0, 2);
    form->addWidget(m_names[0], 0, 3);
    form->addWidget(new QLabel(nameLabels[1], page), 0, 4);
    form->addWidget(m_names[1], 0, 5);
    form->addWidget(new QLabel(nameLabels[2], page), 1, 0);
    form->addWidget(m_names[2], 1, 1, 1, 5);
    const QString amountLabels[] = {QStringLiteral("停机台时"), QStringLiteral("停机损失"), QStringLiteral("维修工时"),
                                    QStringLiteral("维修费用"), m_kind.lossLabel()};
    // The five amounts fill rows of three: e.g. i = 4 (the loss) goes to row 2 + 4 / 3 = 3, label
    // in column 2 and box in column 3.
    for (int i = 0; i < kAmountCount; ++i) {
        m_amounts[i] = new QLineEdit(page);
        m_amounts[i]->setObjectName(QStringLiteral("Text1(%1)").arg(7 + i));
        m_amounts[i]->setAlignment(Qt::AlignRight);
        AmountFilter::attach(m_amounts[i]);
        form->addWidget(new QLabel(amountLabels[i], page), 2 + i / 3, (i % 3) * 2);
        form->addWidget(m_amounts[i], 2 + i / 3, (i % 3) * 2 + 1);
    }
    m_amounts[1]->setMaxLength(7); // the two losses
    m_amounts[4]->setMaxLength(7);

    m_course = new QPlainTextEdit(page);
    m_course->setObjectName(QStringLiteral("Text1(2)"));
    m_handling = new QPlainTextEdit(page);
    m_handling->setObjectName(QStringLiteral("Text1(3)"));
    auto *texts = new QGridLayout;
    texts->addWidget(new QLabel(m_kind.courseLabel(), page), 0, 0);
    texts->addWidget(new QLabel(QStringLiteral("处理情况："), page), 0, 1);
    texts->addWidget(m_course, 1, 0);
    texts->addWidget(m_handling, 1, 1);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(machine);
    layout->addLayout(form);
    // Only the text row takes stretch, so any extra height goes to the two text boxes.
    layout->addLayout(texts, 1);
    return page;
}

// Grid columns follow recordFields(m_kind) in order; the same field list gives the list captions
// and the query fields.
QWidget *FormShigu::buildListTab()
{
    auto *page = new QWidget(this);
    QStringList captions;
    for (const picker::TermField &f : recordFields(m_kind))
        captions << f.caption;
    m_rows = new RecordRowsModel(captions, this);
    m_grid = listGrid(QStringLiteral("DataGrid1"), m_rows, page);
    // Connected after listGrid has given the grid its model, since selectionModel() is null until
    // then.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &FormShigu::currentRowChanged);

    m_planAdd = new QPushButton(QStringLiteral("添加维修计划"), page);
    m_planAdd->setObjectName(QStringLiteral("cmdjihuaAdd"));
    m_planView = new QPushButton(QStringLiteral("查看维修计划"), page);
    m_planView->setObjectName(QStringLiteral("cmdjihuaView"));
    // With autoDefault off, Enter in the dialog does not press these buttons.
    for (QPushButton *b : {m_planAdd, m_planView})
        b->setAutoDefault(false);
    connect(m_planAdd, &QPushButton::clicked, this, &FormShigu::addPlan);
    connect(m_planView, &QPushButton::clicked, this, &FormShigu::viewPlans);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_planAdd);
    buttons->addWidget(m_planView);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    return page;
}

QWidget *FormShigu::buildQueryTab()
{
    auto *page = new QWidget(this);
    m_query = new picker::ConditionPanel(recordFields(m_kind), {}, page);
    // Value lists come from the distinct values stored in this kind's own records, not from the
    // machine columns that the equipment search reads.
    m_query->setValueSource([this](const picker::TermField &f) {
        DbError err;
        const QStringList values = distinctRecordValues(shared_connection(), m_kind, f.column, &err);
        if (err)
            msg::warning(this, err.text);
        return values;
    });
    connect(m_query, &picker::ConditionPanel::findRequested, this, &FormShigu::runQuery);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_query);
    return page;
}

void FormShigu::load()
{
    const QSqlDatabase db = shared_connection();
    // The boxes are cleared and locked before any read, so a failed read leaves an empty, closed
    // form.
    emptyForm();
    setEntriesOpen(false);
    // Each read runs only if every earlier one succeeded; the first error skips the rest and is
    // shown once at the end.
    DbError err = m_machine->load(db);
    if (!err)
        m_names[0]->addItems(readListNames(db, m_kind.typeList, &err));
    if (!err)
        m_names[1]->addItems(readPersons(db, &err));
    if (!err)
        m_names[2]->addItems(readListNames(db, m_kind.causeList, &err));
    // No name is preselected, even in lists that were filled.
    for (QComboBox *c : m_names)
        c->setCurrentIndex(-1);
    QStringList departments;
    if (!err)
        departments = picker::departmentNames(db, &err);
    // The query panel gets the department list even when an earlier error left it empty.
    m_query->setPickEntries(departments);
    if (!err)
        reopenList({}, 0, &err);
    // Column widths are fitted even after an error, with the department column given the
    // department names read.
    fitListColumns(m_grid, {{kRecordDepartField, departments}});
    m_query->reset();
    // applyState runs last, so the toolbar reflects the mode and whether the grid has rows.
    applyState();
    if (err)
        showError(err);
}

// Derives every control's state from m_mode and the row count: while adding or editing only undo
// and save work; while viewing, add always works, and edit, delete, print and word work only when
// there are rows.
void FormShigu::applyState()
{
    const bool editing = m_mode != Mode::Viewing;
    const bool rows = m_rows->rowCount() > 0;
    m_actions.value(QStringLiteral("addnew"))->setEnabled(!editing);
    for (const char *key : {"edit", "delete", "print", "word"})
        m_actions.value(QString::fromLatin1(key))->setEnabled(!editing && rows);
    m_actions.value(QStringLiteral("undo"))->setEnabled(editing);
    m_actions.value(QStringLiteral("update"))->setEnabled(editing);
    // The search button shows only while editing; leaving editing also hides the step arrows,
    // while entering editing leaves their visibility unchanged.
    m_find->setVisible(editing);
    if (!editing) {
        m_previous->setVisible(false);
        m_next->setVisible(false);
    }
    setEntriesOpen(editing);
    setPlanButtons();
}

// Combo boxes are disabled, but line and text boxes are only made read-only, so their text stays
// selectable and copyable while viewing.
void FormShigu::setEntriesOpen(bool open)
{
    m_equipment->setEnabled(open);
    m_date->setOpen(open);
    for (QComboBox *c : m_names)
        c->setEnabled(open);
    for (QLineEdit *e : m_amounts)
        e->setReadOnly(!open);
    m_course->setReadOnly(!open);
    m_handling->setReadOnly(!open);
}

void FormShigu::setPlanButtons()
{
    const RecordRow *r = currentRecord();
    // A record with jhnm 0 has no plan, so only adding one is offered; a nonzero jhnm allows only
    // viewing; with no current record both buttons are off.
    m_planAdd->setEnabled(r && r->jhnm == 0);
    m_planView->setEnabled(r && r->jhnm != 0);
}

// Database errors reach the user worded by unknownErrorText, as in the list dialogs.
void FormShigu::showError(const DbError &e) { msg::warning(this, unknownErrorText(e)); }

} // namespace tarvel
