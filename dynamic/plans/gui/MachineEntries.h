#pragma once
#include "openers/MachineList.h"

#include <QList>
#include <QListView>
#include <QSignalBlocker>

namespace tarvel {

// Removes the entries of `keys` from a machine list; the other entries keep their ticks. True
// when the first entry was one of them.
bool removeMachineEntries(MachineList *list, const QList<qint32> &keys);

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
