/*
 * Records and edits the moves of one machine at a time. List1 lists the plant's machines; choosing
 * one fills the four header labels and the grid of its moves, and choosing a grid row fills the
 * entry fields. 移装 and 修改 switch the fields into entry through setEntering, 保存 writes through
 * Relocation::save, and 取消 restores the selected move. Snapshots taken when the machine and a move
 * are read (m_machineRead, m_read, m_shownMove) go with each save, so changes another window made
 * in the meantime come back as conflicts for the user to settle. When a save finds a row gone,
 * readAgain rebuilds the list from the file.
 */
#include "changes/FrmYiZhuang.h"

#include "core/Clock.h"
#include "core/Gbk.h"
#include "gui/BusyCursor.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "shared/Controls.h"
#include "shared/EntryListModel.h"
#include "shared/FindEquipment.h"
#include "shared/PickerBox.h"
#include "shared/RowsModel.h"
#include "shared/Session.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace qorva::ledger {

namespace {

// Swallows the keys that would choose a department: it is picked from the list, never typed.
// Tab and Esc keep moving the focus and closing the window.
class NoKeys : public QObject {
public:
    using QObject::QObject;

protected:
    // Only key presses are filtered. Returning true drops every other key before the combo or its
    // line edit sees it, so neither arrow keys nor letters change the department, while a mouse
    // pick from the popup still does.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(e)->key();
        return key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Escape;
    }
};

QString isoText(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

// m_relocation, built on the session's equipment database, does every read and write this window
// makes.
FrmYiZhuang::FrmYiZhuang(Session &session, QWidget *owner)
    : LedgerDialog(owner), m_session(session), m_relocation(session.equipment()), m_list(new EntryListModel(false, this)),
      m_moves(new RowsModel({QStringLiteral("移装日期"), QStringLiteral("责任人"), QStringLiteral("移装前部门"),
                             QStringLiteral("移装后部门"), QStringLiteral("移装原因")},
                            this))
{
    setObjectName(QStringLiteral("FrmYiZhuang"));
    setWindowTitle(QStringLiteral("设备移装处理"));
    setPlacement(Place::OnMainWindow, 800);

    List1 = makeEntryView(this, QStringLiteral("List1"), m_list);
    List1->setMinimumSize(290, 300);
    const FindFrame find = makeFindFrame(this);
    txtToFind = find.txtToFind;
    cmdFind = find.cmdFind;

    auto *head = new QGridLayout;
    // Four caption/value pairs sit in a 2×2 grid: i/2 is the row and (i%2)*2 the caption's column.
    // So i = 3 (规格) puts its caption at row 1, column 2 and its value at column 3.
    const char *captions[4] = {"设备编号：", "设备名称：", "型    号：", "规    格："};
    for (int i = 0; i < 4; ++i) {
        head->addWidget(new QLabel(QString::fromUtf8(captions[i]), this), i / 2, (i % 2) * 2);
        m_header[i] = blueLabel(QString(), this);
        m_header[i]->setObjectName(QStringLiteral("LabValue%1").arg(i + 1));
        m_header[i]->setMinimumWidth(150);
        head->addWidget(m_header[i], i / 2, (i % 2) * 2 + 1);
    }

    m_date = new PickerBox(QStringLiteral("txtdate"), QStringLiteral("DTPicker1"), QStringLiteral("yyyy-MM-dd"), isoText,
                           true, this);
    Cobzrr = new QComboBox(this);
    Cobzrr->setObjectName(QStringLiteral("Cobzrr"));
    // A person can be typed freely, but NoInsert keeps typed names out of the list.
    Cobzrr->setEditable(true);
    Cobzrr->setInsertPolicy(QComboBox::NoInsert);
    txtdepart0 = new QLineEdit(this);
    txtdepart0->setObjectName(QStringLiteral("txtdepart0"));
    txtdepart0->setReadOnly(true);
    // The department is picked from the list, never typed; the box still shows a stored name
    // that is no longer in the list (a department renamed or deleted since the move).
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setCompleter(nullptr);
    Combo1->lineEdit()->setReadOnly(true);
    // One filter object, owned by Combo1, goes on both the combo and its line edit, because the
    // line edit holds the focus of an editable combo.
    auto *noKeys = new NoKeys(Combo1);
    Combo1->installEventFilter(noKeys);
    Combo1->lineEdit()->installEventFilter(noKeys);
    txtMemo = makeMemo(this, QStringLiteral("txtMemo"), 60);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("移装日期"), this), 0, 0);
    fields->addWidget(m_date, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("责任人"), this), 0, 2);
    fields->addWidget(Cobzrr, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("原使用部门"), this), 1, 0);
    fields->addWidget(txtdepart0, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("现使用部门"), this), 1, 2);
    fields->addWidget(Combo1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("移装原因"), this), 2, 0, Qt::AlignTop);
    fields->addWidget(txtMemo, 2, 1, 1, 3);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    cmdMove = makeButton(this, QStringLiteral("cmdMove"), QStringLiteral("移装"));
    cmdEdit = makeButton(this, QStringLiteral("cmdEdit"), QStringLiteral("修改"));
    cmdSave = makeButton(this, QStringLiteral("cmdSave"), QStringLiteral("保存"));
    cmdCancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("取消"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {cmdMove, cmdEdit, cmdSave, cmdCancel})
        buttons->addWidget(b);

    DBGrid1 = makeGrid(this, QStringLiteral("DBGrid1"), m_moves);
    DBGrid1->setMinimumSize(560, 160);

    auto *right = new QVBoxLayout;
    right->addLayout(head);
    right->addLayout(fields);
    right->addLayout(buttons);
    right->addWidget(DBGrid1, 1);
    auto *grid = new QGridLayout(this);
    grid->addWidget(List1, 0, 0);
    grid->addWidget(find.frame, 1, 0);
    grid->addLayout(right, 0, 1, 2, 1);

    // Setting List1's current row is how a machine gets chosen: load, readAgain and 查找 all set the
    // current index and let this signal call chooseMachine.
    connect(List1->selectionModel(), &QItemSelectionModel::currentChanged, this, &FrmYiZhuang::chooseMachine);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) { showMove(i.row()); });
    // The picker follows the date the box shows; it shows none for a stored text it cannot read.
    connect(m_date->box(), &QLineEdit::textChanged, this, [this](const QString &t) {
        // Only a ten-character text is parsed, by position as yyyy-MM-dd. Any other length, or
        // digits that form no date, gives an invalid QDate.
        m_date->setDate(t.size() == 10 ? QDate(t.left(4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt()) : QDate());
    });
    connect(cmdFind, &QPushButton::clicked, this, &FrmYiZhuang::cmdFind_Click);
    connect(cmdMove, &QPushButton::clicked, this, &FrmYiZhuang::startMove);
    connect(cmdEdit, &QPushButton::clicked, this, &FrmYiZhuang::editMove);
    connect(cmdSave, &QPushButton::clicked, this, &FrmYiZhuang::saveMove);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmYiZhuang::cancelMove);
}

void FrmYiZhuang::showError(const DbError &e) { msg::warning(this, e.text); }

bool FrmYiZhuang::load()
{
    BusyCursor busy;
    DbError e;
    // A failed machine read stops the pick lists from being read; the one error is shown at the
    // end.
    listMachines(&e);
    // The pick lists first: the first machine's move is shown in them.
    if (!e)
        Cobzrr->addItems(m_relocation.persons(&e));
    if (!e)
        Combo1->addItems(m_relocation.departments(&e));
    clearFields();
    setEntering(false);
    // With no machines 查找 is disabled here too; setEntering has already disabled 移装 and 修改.
    if (m_list->count() == 0) {
        for (QPushButton *b : {cmdFind, cmdMove, cmdEdit})
            b->setEnabled(false);
    } else {
        List1->setCurrentIndex(m_list->index(0));
    }
    if (e)
        showError(e);
    return true;
}

void FrmYiZhuang::listMachines(DbError *err)
{
    // The whole plant: the keys now, the entries as they are shown.
    m_list->setKeys(m_relocation.machineKeys(err), [this](const QList<qint64> &keys, DbError *e) {
        QList<EntryListModel::Entry> entries;
        for (const RelocationMachine &m : m_relocation.machines(keys, e))
            entries << EntryListModel::Entry{m.id, pickListEntry(m.no, m.name), false, m.no};
        return entries;
    });
}

void FrmYiZhuang::readAgain()
{
    setEntering(false);
    // The chosen key is kept across listMachines. m_machine and m_rows are then emptied so nothing
    // refers to a machine or move that may be gone, until chooseMachine sets them again from the
    // new current row.
    const qint64 machine = m_machine;
    DbError e;
    listMachines(&e);
    m_machine = 0;
    m_rows.clear();
    const int row = m_list->rowOfKey(machine);
    // The same machine is chosen again if it is still listed, otherwise the first one; rowOfKey
    // giving -1 with five machines listed selects row 0.
    if (row >= 0 || m_list->count() > 0) {
        List1->setCurrentIndex(m_list->index(std::max(row, 0)));
    } else {
        clearFields();
        m_moves->setRows({});
        for (QPushButton *b : {cmdFind, cmdMove, cmdEdit})
            b->setEnabled(false);
    }
    if (e)
        showError(e);
}

void FrmYiZhuang::setEntering(bool on)
{
    m_entering = on;
    Cobzrr->setEnabled(on);
    Combo1->setEnabled(on);
    txtMemo->setReadOnly(!on);
    m_date->box()->setEnabled(on);
    if (on)
        m_date->showPicker();
    else
        m_date->showBox();
    // 移装 needs a machine and 修改 needs a move. While entering, List1 and the grid are disabled, so
    // the machine and move being edited cannot change under the fields.
    const bool machines = m_list->count() > 0;
    cmdMove->setEnabled(!on && machines);
    cmdEdit->setEnabled(!on && !m_rows.isEmpty());
    cmdSave->setEnabled(on);
    cmdCancel->setEnabled(on);
    List1->setEnabled(!on);
    DBGrid1->setEnabled(!on);
}

void FrmYiZhuang::chooseMachine()
{
    const QModelIndex i = List1->currentIndex();
    if (!i.isValid())
        return;
    m_machine = m_list->keyAt(i.row());
    DbError e;
    const std::optional<RelocationMachine> m = m_relocation.machine(m_machine, &e);
    // When the machine cannot be read, the header shows four blanks and m_depart and m_machineRead
    // are emptied.
    const QStringList values = m ? QStringList{m->no, m->name, m->model, m->pattern} : QStringList{{}, {}, {}, {}};
    for (int c = 0; c < 4; ++c)
        m_header[c]->setText(values.at(c));
    // m_depart becomes 原使用部门 of a new move; m_machineRead is the machine as read here, handed to
    // save for the conflict check.
    m_depart = m ? m->depart : QString();
    m_machineRead = m ? Relocation::machineSnapshot(*m) : RowSnapshot();
    if (e)
        showError(e);
    // With 0 the first move is selected, unless a move has the key 0.
    showMoves(0);
}

void FrmYiZhuang::showMoves(qint64 current)
{
    DbError e;
    m_rows = m_relocation.moves(m_machine, &e);
    QList<QVariantList> rows;
    for (const Move &m : m_rows)
        rows << QVariantList{m.date, m.zrr, m.depart1, m.depart2, m.memo};
    // Reset so that showMove fills the fields even when the selected row number is the one already
    // shown, because the rows behind it were just read again.
    m_shown = -1;
    m_moves->setRows(rows);
    if (m_rows.isEmpty()) {
        clearFields();
    } else {
        int at = 0;
        // Picks the row whose key equals current. Keys 5, 9, 12 with current 9 give row 1; a key
        // not found leaves row 0.
        for (int r = 0; r < m_rows.size(); ++r) {
            if (m_rows.at(r).zdbh == current)
                at = r;
        }
        // selectRow fires currentRowChanged, which already calls showMove. The direct call covers
        // a current row that did not change, and it returns at once otherwise because m_shown then
        // equals at.
        DBGrid1->selectRow(at);
        showMove(at);
    }
    cmdEdit->setEnabled(!m_entering && !m_rows.isEmpty());
    if (e)
        showError(e);
}

void FrmYiZhuang::showMove(int row)
{
    if (row < 0 || row >= m_rows.size() || row == m_shown)
        return;
    const Move &m = m_rows.at(row);
    m_date->setText(m.date);
    Cobzrr->setEditText(m.zrr);
    txtdepart0->setText(m.depart1);
    // A department missing from Combo1's list gives index -1, and its stored name is then put in
    // the edit text so it still shows.
    Combo1->setCurrentIndex(Combo1->findText(m.depart2));
    if (Combo1->currentIndex() < 0)
        Combo1->setEditText(m.depart2);
    txtMemo->setPlainText(m.memo);
    m_shown = row;
}

void FrmYiZhuang::clearFields()
{
    m_date->setText({});
    Cobzrr->setEditText({});
    Cobzrr->setCurrentIndex(-1);
    txtdepart0->clear();
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText({});
    txtMemo->clear();
}

void FrmYiZhuang::startMove()
{
    // m_adding makes saveMove write a new move with key 0 and take the date box text as it stands.
    m_adding = true;
    m_date->setDate(Clock::today());
    m_date->setText(isoText(Clock::today()));
    Cobzrr->setCurrentIndex(-1);
    Cobzrr->setEditText({});
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText({});
    txtMemo->clear();
    // 原使用部门 of a new move is the machine's department as last read, not a value taken from any
    // move row.
    txtdepart0->setText(m_depart);
    setEntering(true);
}

void FrmYiZhuang::editMove()
{
    m_adding = false;
    const int row = DBGrid1->currentIndex().row();
    // m_edited is the key of the grid's current move, or 0 with no valid row. m_read snapshots
    // that move as read, the base against which save detects changes made elsewhere.
    m_edited = row >= 0 && row < m_rows.size() ? m_rows.at(row).zdbh : 0;
    m_read = row >= 0 && row < m_rows.size() ? Relocation::snapshot(m_rows.at(row)) : RowSnapshot();
    // The fields as they show before editing, kept so saveMove can keep the shown date when no
    // date is picked and pass this to save.
    m_shownMove = Move{m_edited, m_date->text(), Cobzrr->currentText(), txtdepart0->text(), Combo1->currentText(),
                       txtMemo->toPlainText()};
    // Cleared so that picked() tells saveMove whether a date was chosen during this edit.
    m_date->clearPicked();
    setEntering(true);
}

void FrmYiZhuang::saveMove()
{
    // The date box of a move read is the user's change only when a date was picked: leaving the
    // picker rewrites a stored date it could not show.
    const bool datePicked = !m_adding && m_date->picked();
    // Key 0 for a new move, m_edited for an edit. If an edited move's stored date is in a form the
    // picker cannot show and no date is picked, m_shownMove.date is saved rather than the box
    // text.
    Move m{m_adding ? 0 : m_edited, m_adding || datePicked ? m_date->text() : m_shownMove.date, Cobzrr->currentText(),
           txtdepart0->text(), Combo1->currentText(), txtMemo->toPlainText()};
    Relocation::SaveOutcome out;
    // Repeats while save reports a conflict: the user settles the move's and the machine's
    // conflicts, then save runs again. If settleConflicts returns false, nothing is saved and
    // entry stays on.
    for (;;) {
        {
            BusyCursor busy;
            out = m_relocation.save(m_machine, m, m_read, m_shownMove, m_machineRead, datePicked);
        }
        if (out.status != Relocation::SaveOutcome::Status::Conflict)
            break;
        // Another window changed what the user changed in this move, or the machine's department:
        // the user decides.
        if (!gui::settleConflicts(this, {{&m_read, out.conflicts}, {&m_machineRead, out.machineConflicts}}))
            return;
    }
    using Status = Relocation::SaveOutcome::Status;
    // Conflict never reaches this switch, because the loop only leaves on another status. A
    // rejected person or department keeps entry on and puts the focus on that field.
    switch (out.status) {
    case Status::EmptyPerson:
        msg::warning(this, out.message);
        Cobzrr->setFocus();
        return;
    case Status::EmptyDepartment:
    case Status::UnknownDepartment:
        msg::warning(this, out.message);
        Combo1->setFocus();
        return;
    case Status::Failed:
        showError(out.error);
        // A vanished row leaves entry and rebuilds the list; any other failure keeps the fields in
        // entry.
        if (out.error.isRowGone())
            readAgain();
        return;
    case Status::Saved:
    case Status::Conflict:
        break;
    }
    // The machine as the file holds it now.
    DbError e;
    // Reading the machine again keeps m_depart and m_machineRead current for the next move and the
    // next conflict check. A failed read leaves both as they were, and its error is not shown.
    if (const std::optional<RelocationMachine> now = m_relocation.machine(m_machine, &e)) {
        m_depart = now->depart;
        m_machineRead = Relocation::machineSnapshot(*now);
    }
    setEntering(false);
    // out.zdbh selects the saved move in the grid just read again.
    showMoves(out.zdbh);
}

void FrmYiZhuang::cancelMove()
{
    setEntering(false);
    if (m_rows.isEmpty()) {
        clearFields();
        return;
    }
    // Reset so the stored values of the selected move replace whatever was typed.
    m_shown = -1;
    int at = DBGrid1->currentIndex().row();
    // While m_edited holds a key, that move is selected again. Otherwise the grid's current row is
    // used, or row 0 when there is none.
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_edited != 0 && m_rows.at(r).zdbh == m_edited)
            at = r;
    }
    DBGrid1->selectRow(std::max(at, 0));
    showMove(std::max(at, 0));
}

void FrmYiZhuang::cmdFind_Click()
{
    // findEquipment takes the text from txtToFind and looks it up through m_relocation.find. A key
    // that is found is selected only when List1 lists it, and selecting it calls chooseMachine.
    const std::optional<qint64> id = findEquipment(
        txtToFind, [this](const QString &text, DbError *err) { return m_relocation.find(text, err); });
    if (id) {
        const int row = m_list->rowOfKey(*id);
        if (row >= 0)
            List1->setCurrentIndex(m_list->index(row));
    }
}

} // namespace qorva::ledger
