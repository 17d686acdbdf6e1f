/*
 * A read-only query window. The left list is filled from keys, with entries read as they are
 * shown. Picking a machine reads its whole state history into the right list, and picking an entry
 * there shows its memo. The find box searches the same machines and moves the left list's current
 * entry to the one found.
 */
#include "changes/FrmStafind.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "shared/Controls.h"
#include "shared/EntryListModel.h"
#include "shared/FindEquipment.h"
#include "shared/Session.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qorva::ledger {

FrmStafind::FrmStafind(Session &session, QWidget *owner)
    : LedgerDialog(owner), m_session(session), m_changes(session.equipment()), m_list1(new EntryListModel(false, this)),
      m_list2(new EntryListModel(false, this))
{
    setObjectName(QStringLiteral("FrmStafind"));
    setWindowTitle(QStringLiteral("设备状态查询"));
    setPlacement(Place::OnMainWindow, 900);

    List1 = makeEntryView(this, QStringLiteral("List1"), m_list1);
    List1->setMinimumSize(300, 360);
    List2 = makeEntryView(this, QStringLiteral("List2"), m_list2);
    List2->setMinimumSize(300, 220);
    txtMemo = makeMemo(this, QStringLiteral("txtMemo"), 100);
    txtMemo->setReadOnly(true);
    auto *label2 = new QLabel(QStringLiteral("请输入需要查找的设备编号："), this);
    label2->setObjectName(QStringLiteral("Label2"));
    const FindFrame find = makeFindFrame(this, QString());
    find.frame->setFlat(true);
    txtToFind = find.txtToFind;
    cmdFind = find.cmdFind;

    auto *grid = new QGridLayout(this);
    grid->addWidget(List1, 0, 0, 5, 1);
    auto *heads = new QHBoxLayout;
    heads->addWidget(blueLabel(QStringLiteral("时间"), this));
    heads->addSpacing(90);
    heads->addWidget(blueLabel(QStringLiteral("状态"), this));
    heads->addStretch();
    grid->addLayout(heads, 0, 1);
    grid->addWidget(List2, 1, 1);
    grid->addWidget(blueLabel(QStringLiteral("备注："), this), 2, 1);
    grid->addWidget(txtMemo, 3, 1);
    auto *findRow = new QHBoxLayout;
    findRow->addWidget(label2);
    findRow->addWidget(find.frame, 1);
    grid->addLayout(findRow, 5, 0, 1, 2);

    // Each change of the current entry drives the next step: machine to history, then history to
    // memo.
    connect(List1->selectionModel(), &QItemSelectionModel::currentChanged, this, &FrmStafind::pickMachine);
    connect(List2->selectionModel(), &QItemSelectionModel::currentChanged, this, &FrmStafind::pickHistory);
    connect(cmdFind, &QPushButton::clicked, this, &FrmStafind::cmdFind_Click);
}

bool FrmStafind::load()
{
    BusyCursor busy;
    DbError e;
    // The whole plant: the keys now, the entries as they are shown.
    m_list1->setKeys(m_changes.machineKeysInNoState({}, &e), [this](const QList<qint64> &keys, DbError *err) {
        QList<EntryListModel::Entry> entries;
        for (const StateMachineRow &r : m_changes.machines(keys, err))
            entries << EntryListModel::Entry{r.id, noStateEntry(r.no, r.name), false, r.no};
        return entries;
    });
    cmdFind->setEnabled(m_list1->count() > 0);
    // Making row 0 current fires pickMachine, which fills the history list.
    if (m_list1->count() > 0)
        List1->setCurrentIndex(m_list1->index(0));
    if (e)
        msg::warning(this, e.text);
    // The window opens even after a failed read, once the warning has been shown.
    return true;
}

void FrmStafind::pickMachine()
{
    const QModelIndex i = List1->currentIndex();
    // Picking the machine already loaded reads nothing again.
    if (!i.isValid() || m_list1->keyAt(i.row()) == m_loaded)
        return;
    const qint64 id = m_list1->keyAt(i.row());
    DbError e;
    // An empty state key asks for the history of every state.
    m_history = m_changes.history(id, QString(), &e);
    QList<EntryListModel::Entry> entries;
    for (const HistoryEntry &h : historyEntries(m_history, 18))
        entries << EntryListModel::Entry{h.memoRow, h.text, false, {}};
    m_list2->setEntries(entries);
    // Cleared first, so a machine without history leaves no earlier memo showing.
    txtMemo->clear();
    if (m_list2->count() > 0)
        List2->setCurrentIndex(m_list2->index(0));
    m_loaded = id;
    if (e)
        msg::warning(this, e.text);
}

void FrmStafind::pickHistory()
{
    const QModelIndex i = List2->currentIndex();
    if (!i.isValid())
        return;
    for (const StateHistoryRow &r : m_history) {
        if (r.rowid == m_list2->keyAt(i.row()))
            txtMemo->setPlainText(r.memo);
    }
}

void FrmStafind::cmdFind_Click()
{
    const std::optional<qint64> id = findEquipment(
        txtToFind, [this](const QString &text, DbError *err) { return m_changes.findInNoState({}, text, err); });
    if (id) {
        const int row = m_list1->rowOfKey(*id);
        // A machine that is found but not listed leaves the current entry as it was.
        if (row >= 0)
            List1->setCurrentIndex(m_list1->index(row));
    }
}

} // namespace qorva::ledger
