/*
 * The state-change window. The left list holds the machines in no state, which can be ticked.
 * List3 holds the states read by readStates, and the middle list holds the machines in the chosen
 * state. Execute, reverse, edit, delete and print act through StateChanges and the child dialogs.
 * Those dialogs talk back through public members such as Statime, Stamemo, Str_sta and ss1, and
 * through machineReversed, machineEdited and readAgain. refresh sets which buttons work from the
 * two lists' counts.
 */
#include "changes/FrmState.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "changes/FrmStaCZ.h"
#include "changes/FrmStaFCCZ.h"
#include "changes/FrmStaQFCZ.h"
#include "changes/StatePrint.h"
#include "gui/Modal.h"
#include "shared/Controls.h"
#include "shared/BandedPrint.h"
#include "shared/EntryListModel.h"
#include "shared/FindEquipment.h"
#include "shared/Session.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorva::ledger {

// The left model is built with true; it is the one whose ticked entries cmdcaozuo_Click reads.
FrmState::FrmState(Session &session, QWidget *owner)
    : LedgerDialog(owner), m_session(session), m_changes(session.equipment()), m_list1(new EntryListModel(true, this)),
      m_list2(new EntryListModel(false, this))
{
    setObjectName(QStringLiteral("FrmState"));
    setWindowTitle(QStringLiteral("设备变动处理"));
    setPlacement(Place::OnMainWindow, 700);

    List1 = makeEntryView(this, QStringLiteral("List1"), m_list1);
    List1->setMinimumSize(300, 380);
    const FindFrame find = makeFindFrame(this);
    txtToFind = find.txtToFind;
    cmdFind = find.cmdFind;

    List2 = makeEntryView(this, QStringLiteral("List2"), m_list2);
    List2->setMinimumSize(420, 380);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));

    auto *label3 = new QLabel(QStringLiteral("可变动处理的项目："), this);
    label3->setObjectName(QStringLiteral("Label3"));
    List3 = new QListWidget(this);
    List3->setObjectName(QStringLiteral("List3"));
    // List3 sorts its items, so a row there need not match an index in m_states. Each item
    // therefore carries its index as UserRole data.
    List3->setSortingEnabled(true);
    List3->setMinimumWidth(150);

    cmdcaozuo = makeButton(this, QStringLiteral("cmdcaozuo"), QStringLiteral("执 行"));
    cmdEdit = makeButton(this, QStringLiteral("cmdEdit"), QStringLiteral("修 改"));
    cmdDelete = makeButton(this, QStringLiteral("cmdDelete"), QStringLiteral("删 除"));
    Cmdprint = makeButton(this, QStringLiteral("Cmdprint"), QStringLiteral("打 印"));
    cmdQf = makeButton(this, QStringLiteral("cmdQf"), QStringLiteral("反向执行"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(List1, 0, 0);
    grid->addWidget(find.frame, 1, 0);
    grid->addWidget(List2, 0, 1);
    grid->addWidget(Label1, 1, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(label3);
    side->addWidget(List3, 1);
    for (QPushButton *b : {cmdcaozuo, cmdEdit, cmdDelete, Cmdprint, cmdQf})
        side->addWidget(b);
    grid->addLayout(side, 0, 2, 2, 1);

    connect(List3, &QListWidget::currentRowChanged, this, [this](int row) { selectState(row); });
    connect(cmdFind, &QPushButton::clicked, this, &FrmState::cmdFind_Click);
    connect(cmdcaozuo, &QPushButton::clicked, this, &FrmState::cmdcaozuo_Click);
    connect(cmdQf, &QPushButton::clicked, this, &FrmState::cmdQf_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &FrmState::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &FrmState::cmdDelete_Click);
    connect(Cmdprint, &QPushButton::clicked, this, &FrmState::Cmdprint_Click);
    // Double-clicking edits only when the state's list has machines.
    connect(List2, &QListView::doubleClicked, this, [this] {
        if (m_list2->count() > 0)
            cmdEdit_Click();
    });
}

void FrmState::showError(const DbError &e) { msg::warning(this, e.text); }

bool FrmState::load()
{
    BusyCursor busy;
    DbError e;
    m_states = readStates(m_session.equipment(), &e);
    if (e) {
        showError(e);
        // A failed read still opens the window, empty.
        return true;
    }
    for (int i = 0; i < m_states.size(); ++i) {
        auto *item = new QListWidgetItem(m_states.at(i).entryText);
        item->setData(Qt::UserRole, i);
        List3->addItem(item);
    }
    if (List3->count() > 0)
        List3->setCurrentRow(0); // loads the state
    fillNoState();
    refresh();
    // With no states, every action button is turned off.
    if (m_states.isEmpty()) {
        for (QPushButton *b : {cmdEdit, cmdDelete, Cmdprint, cmdQf, cmdcaozuo})
            b->setEnabled(false);
    }
    return true;
}

namespace {

// The key of a list's current entry, 0 when none is current.
qint64 currentKey(const QListView *view, const EntryListModel *list)
{
    const QModelIndex i = view->currentIndex();
    return i.isValid() && i.row() < list->count() ? list->keyAt(i.row()) : 0;
}

// The entry of `key` current when the list holds it, else the first.
void makeCurrent(QListView *view, const EntryListModel *list, qint64 key)
{
    if (list->count() > 0)
        view->setCurrentIndex(list->index(std::max(0, key != 0 ? list->rowOfKey(key) : 0)));
}

} // namespace

void FrmState::fillNoState(bool again)
{
    // On a re-read, the current machine stays current while it is still listed; otherwise the
    // first entry becomes current.
    const qint64 current = again ? currentKey(List1, m_list1) : 0;
    DbError e;
    // The whole plant: the keys now, the entries as they are shown.
    m_list1->setKeys(
        m_changes.machineKeysInNoState(m_states, &e),
        [this](const QList<qint64> &keys, DbError *err) {
            QList<EntryListModel::Entry> entries;
            for (const StateMachineRow &r : m_changes.machines(keys, err))
                entries << EntryListModel::Entry{r.id, noStateEntry(r.no, r.name), false, r.no};
            return entries;
        },
        again);
    makeCurrent(List1, m_list1, current);
    if (e)
        showError(e);
}

void FrmState::selectState(int row)
{
    QListWidgetItem *item = List3->item(row);
    if (!item || item->text().isEmpty())
        return;
    const int state = item->data(Qt::UserRole).toInt();
    // Choosing the state already shown reads nothing.
    if (state == m_loaded)
        return;
    m_loaded = state;
    // The list is filled before m_stateName changes. setTips and refresh then put the new name
    // into the tips and the count label.
    fillInState();
    m_stateName = ledger::stateName(item->text(), m_stateName);
    setTips();
    refresh();
}

void FrmState::fillInState(bool again)
{
    const qint64 current = again ? currentKey(List2, m_list2) : 0;
    // Cleared first, so a failed read leaves the list empty.
    m_list2->clear();
    DbError e;
    const QList<StateMachineRow> rows = m_changes.machinesInState(m_states.at(m_loaded), &e);
    QList<EntryListModel::Entry> entries;
    for (const StateMachineRow &r : rows)
        entries << EntryListModel::Entry{r.id, inStateEntry(r.no, r.name, r.time, r.hasHistory), false, r.no};
    m_list2->setEntries(entries);
    makeCurrent(List2, m_list2, current);
    if (e)
        showError(e);
}

void FrmState::readAgain()
{
    // Used after another program removed a row: both lists are read again, and each keeps its
    // current machine where it can.
    fillNoState(true);
    if (hasState())
        fillInState(true);
    refresh();
}

void FrmState::setTips()
{
    const QString &n = m_stateName;
    cmdcaozuo->setToolTip(QStringLiteral("执行") + n + QStringLiteral("操作"));
    cmdEdit->setToolTip(QStringLiteral("编辑所选") + n + QStringLiteral("设备"));
    cmdDelete->setToolTip(QStringLiteral("删除所选") + n + QStringLiteral("设备"));
    Cmdprint->setToolTip(QStringLiteral("打印") + n + QStringLiteral("设备明细"));
    cmdQf->setToolTip(QStringLiteral("取消所选设备的") + n + QStringLiteral("操作"));
}

void FrmState::refresh()
{
    const bool states = hasState();
    // Edit, delete, print and reverse need a state with machines in it. Execute needs a state and
    // machines in no state. Find stays on when there is no state.
    const bool inState = states && m_list2->count() > 0;
    for (QPushButton *b : {cmdEdit, cmdDelete, Cmdprint, cmdQf})
        b->setEnabled(inState);
    cmdcaozuo->setEnabled(states && m_list1->count() > 0);
    cmdFind->setEnabled(m_list1->count() > 0 || !states);
    Label1->setText(QStringLiteral("共有 ") + QString::number(m_list2->count()) + QStringLiteral(" 台") + m_stateName
                    + QStringLiteral("设备"));
}

qint64 FrmState::selectedMachine() const
{
    const QModelIndex i = List2->currentIndex();
    // A current entry that is not selected counts as no machine. Callers treat 0 as nothing
    // selected.
    if (!i.isValid() || !List2->selectionModel()->isSelected(i))
        return 0;
    return m_list2->keyAt(i.row());
}

QString FrmState::selectedNumber() const
{
    const QModelIndex i = List2->currentIndex();
    if (!i.isValid() || !List2->selectionModel()->isSelected(i))
        return {};
    return m_list2->numberAt(i.row());
}

void FrmState::cmdFind_Click()
{
    const std::optional<qint64> id = findEquipment(txtToFind, [this](const QString &text, DbError *err) {
        return m_changes.findInNoState(m_states, text, err);
    });
    if (!id)
        return;
    const int row = m_list1->rowOfKey(*id);
    if (row >= 0)
        List1->setCurrentIndex(m_list1->index(row));
}

void FrmState::cmdcaozuo_Click()
{
    // The machines ticked, with the numbers they showed.
    QList<StateMachineRow> ticked;
    for (const EntryListModel::Entry &entry : m_list1->checkedEntries())
        ticked << StateMachineRow{entry.key, entry.number, {}, {}, false};
    if (ticked.isEmpty()) {
        msg::information(this, QStringLiteral("请在左边的列表框中选择相关设备进行相应的操作！"));
        return;
    }
    {
        gui::Modal dialog(new FrmStaCZ(*this));
        dialog->exec();
        // When the dialog object no longer exists after exec, nothing more is done.
        if (!dialog)
            return;
    }
    // Nothing runs unless IfState is set once the dialog has closed.
    if (!IfState)
        return;
    StateChanges::Outcome run;
    {
        BusyCursor busy;
        run = m_changes.execute(m_states, currentState(), m_stateName, ticked, Statime, Stamemo);
    }
    if (run.error) {
        showError(run.error);
        return;
    }
    // Each machine done moves from the left list to the state's list, showing the time just given,
    // and becomes current there.
    for (const StateMachineRow &r : run.done) {
        const int at = m_list2->insert(r.id, inStateEntry(r.no, r.name, Statime, true), r.no);
        List2->setCurrentIndex(m_list2->index(at));
        m_list1->remove(m_list1->rowOfKey(r.id));
    }
    // Refusals are shown after the done machines have moved, so the lists already show what
    // succeeded.
    if (!run.refusal.isEmpty())
        msg::warning(this, run.refusal);
    if (run.gone) {
        // Machines another program deleted or renumbered were passed over: the lists show what
        // the file holds.
        msg::warning(this, kRowGoneText);
        // Reading again replaces the moves made one by one with what the database holds.
        readAgain();
        return;
    }
    refresh();
}

void FrmState::cmdQf_Click()
{
    if (selectedMachine() == 0) {
        msg::information(this, QStringLiteral("请选择相关设备！"));
        return;
    }
    {
        gui::Modal dialog(new FrmStaQFCZ(*this));
        // Str_lab, Str_wz and Str_sta are set after the dialog is built but before it runs.
        Str_lab = currentState().column;
        Str_wz = QString::number(currentState().position);
        Str_sta = currentState().key;
        dialog->exec();
        if (!dialog)
            return;
    }
    if (IfState)
        refresh();
}

void FrmState::removeSelectedInState()
{
    const int row = List2->currentIndex().row();
    m_list2->remove(row);
    // The entry now at the removed row becomes current, or else the last one. For example,
    // removing row 4 of 5 makes row 3 current.
    if (m_list2->count() > 0)
        List2->setCurrentIndex(m_list2->index(std::min(row, m_list2->count() - 1)));
}

void FrmState::machineReversed(const StateMachineRow &row)
{
    // insert gives the row the entry lands on, which becomes current in the left list.
    const int at = m_list1->insert(row.id, noStateEntry(row.no, row.name), row.no);
    removeSelectedInState();
    List1->setCurrentIndex(m_list1->index(at));
}

void FrmState::machineEdited(const StateMachineRow &row)
{
    // setText gives the row the edited entry ends at, which is made current again.
    const int at = m_list2->setText(List2->currentIndex().row(), inStateEntry(row.no, row.name, row.time, true));
    List2->setCurrentIndex(m_list2->index(at));
}

void FrmState::cmdEdit_Click()
{
    if (selectedMachine() == 0) {
        msg::information(this, QStringLiteral("请选择所需修改的设备！"));
        return;
    }
    // These are set before the dialog is built, because FrmStaFCCZ's constructor reads ss1 and
    // Str_sta.
    Str_sta = currentState().key;
    ss1 = m_stateName;
    gui::Modal dialog(new FrmStaFCCZ(*this));
    dialog->exec();
}

void FrmState::cmdDelete_Click()
{
    if (m_list2->count() > 0) {
        const qint64 id = selectedMachine();
        if (id == 0) {
            msg::information(this, QStringLiteral("请选择所需删除的设备！"));
            return;
        }
        // The question defaults to No.
        if (!msg::askWarning(this, QStringLiteral("此次操作将连同主库中的设备一起删除，是否要继续？"), msg::kTitleOperation,
                             QMessageBox::No))
            return;
        // A care definition that still uses the machine keeps it; that is said once the
        // delete's transaction has ended.
        QString inUse;
        // An in-use answer is checked before any error: the machine stays, and only that message
        // is shown.
        const DbError e = m_changes.deleteMachine(id, selectedNumber(), &inUse);
        if (!inUse.isEmpty()) {
            msg::information(this, inUse);
            return;
        }
        if (e) {
            showError(e);
            // A machine that is already gone makes both lists read again.
            if (e.isRowGone())
                readAgain();
            return;
        }
        removeSelectedInState();
    }
    // refresh runs even when the state's list was empty, so the buttons match it.
    refresh();
}

void FrmState::Cmdprint_Click()
{
    if (m_list2->count() == 0)
        return;
    report::Report r = stateReport();
    r.name = m_stateName + QStringLiteral("设备明细");
    // The report's title, machine count and work date fill its labels by name.
    showBandedReport(this, m_session.equipment(), r, statePrintStatement(currentState()),
                     {{QStringLiteral("Labelbt"), m_stateName + QStringLiteral("设备明细")},
                      {QStringLiteral("Labcount"), QString::number(m_list2->count())},
                      {QStringLiteral("Labeldate"), m_session.work_date}});
}

} // namespace qorva::ledger
