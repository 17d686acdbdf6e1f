/*
 * Keeps the ticks and current entry of machine lists steady while entries are removed or refilled,
 * with the lists' signals blocked throughout. PlainMachineList shows the same MachineListModel
 * entries through a proxy that hides their tick boxes.
 */
#include "plans/gui/MachineEntries.h"

#include <QIdentityProxyModel>
#include <QSet>

namespace tarvel {

bool removeMachineEntries(MachineList *list, const QList<qint32> &keys)
{
    if (keys.isEmpty())
        return false;
    const QSignalBlocker quiet(list);
    MachineListModel *m = list->entries();
    // Removal works through ticks: the ticks of entries that will remain are saved, every tick is
    // cleared, only the entries to remove are ticked, and removeTicked drops them. The saved ticks
    // are then put back. For example, keys {7} with ticks {3, 7} leaves 3 ticked.
    const QSet<qint32> remove(keys.cbegin(), keys.cend());
    QList<qint32> keepTicked;
    for (const qint32 k : m->tickedKeys()) {
        if (!remove.contains(k))
            keepTicked << k;
    }
    m->setAllTicked(false);
    for (int i = 0; i < m->count(); ++i) {
        if (remove.contains(m->key(i)))
            m->setTicked(i, true);
    }
    const bool first = m->removeTicked();
    const QSet<qint32> ticked(keepTicked.cbegin(), keepTicked.cend());
    // The loop stops early when no saved ticks remain to put back.
    for (int i = 0; i < m->count() && !ticked.isEmpty(); ++i) {
        if (ticked.contains(m->key(i)))
            m->setTicked(i, true);
    }
    return first;
}

void refillKeepingTicks(MachineList *list, const MachineRows &rows)
{
    const QSignalBlocker quiet(list);
    MachineListModel *m = list->entries();
    const QList<qint32> was = m->tickedKeys();
    const QSet<qint32> ticked(was.cbegin(), was.cend());
    // The current key is taken before the refill, which replaces the entries and their row
    // numbers.
    const qint32 current = m->key(list->currentRow());
    fillMachineList(list, rows);
    // If the old current machine is gone, the first entry becomes current; an empty list has no
    // current entry.
    int at = rows.isEmpty() ? -1 : 0;
    for (int i = 0; i < m->count(); ++i) {
        const qint32 key = m->key(i);
        if (ticked.contains(key))
            m->setTicked(i, true);
        if (key == current)
            at = i;
    }
    list->setCurrentRow(at);
}

namespace {

// The entries as they are, without their tick boxes.
class WithoutTicks : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The proxy never reports a check state and clears the checkable flag. The view draws no
        // boxes, though the model keeps its ticks.
        return role == Qt::CheckStateRole ? QVariant() : QIdentityProxyModel::data(index, role);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return QIdentityProxyModel::flags(index) & ~Qt::ItemIsUserCheckable;
    }
};

} // namespace

PlainMachineList::PlainMachineList(QWidget *parent) : QListView(parent), m_model(new MachineListModel(this))
{
    auto *proxy = new WithoutTicks(this);
    proxy->setSourceModel(m_model);
    setModel(proxy);
    setUpMachineView(this);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { Q_EMIT currentRowChanged(current.isValid() ? current.row() : -1); });
}

int PlainMachineList::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void PlainMachineList::setCurrentRow(int row)
{
    // A row outside 0..count-1, such as -1, leaves no entry current.
    setCurrentIndex(row >= 0 && row < count() ? model()->index(row, 0) : QModelIndex());
}

} // namespace tarvel
