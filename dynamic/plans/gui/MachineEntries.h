#pragma once
#include "openers/MachineList.h"

#include <QList>
#include <QListView>
#include <QSignalBlocker>

namespace tarvel {

// Removes the entries of `keys` from a machine list, without reporting the change of the current
// entry; the other entries keep their ticks. True when the first entry was one of them.
bool removeMachineEntries(MachineList *list, const QList<qint32> &keys);

// Fills a machine list anew with `rows` read again: the machines still listed keep their ticks,
// and the current machine stays current when it is still listed (else the first entry is), without
// reporting the change of the current entry.
void refillKeepingTicks(MachineList *list, const MachineRows &rows);

// The key of the list's current entry, -1 for an empty list; when no entry is current the first
// becomes current, without reporting the change.
template <class List>
qint32 currentOrFirstKey(List *list)
{
    if (list->count() > 0 && list->currentRow() < 0) {
        const QSignalBlocker quiet(list);
        list->setCurrentRow(0);
    }
    return list->entries()->key(list->currentRow());
}

// After entries were removed: the first entry becomes current, without reporting the change,
// when `firstRemoved` or when no entry is current.
template <class List>
void keepCurrentOrFirst(List *list, bool firstRemoved)
{
    if (firstRemoved || list->currentRow() < 0) {
        const QSignalBlocker quiet(list);
        list->setCurrentRow(0);
    }
}

// Fills a machine list anew, its first entry current, without reporting the change of the
// current entry (the window shows the entry itself).
template <class List>
void refillMachines(List *list, const MachineRows &rows)
{
    const QSignalBlocker quiet(list);
    list->entries()->setRows(rows);
    list->setCurrentRow(rows.isEmpty() ? -1 : 0);
}

// A machine list without tick boxes (List1 of the forecast windows): the same entries over a
// MachineListModel, uniform item sizes.
class PlainMachineList : public QListView {
    Q_OBJECT
public:
    explicit PlainMachineList(QWidget *parent = nullptr);
    MachineListModel *entries() const { return m_model; }
    int count() const { return m_model->count(); }
    int currentRow() const;
    void setCurrentRow(int row);

Q_SIGNALS:
    void currentRowChanged(int row);

private:
    MachineListModel *m_model;
};

} // namespace tarvel
