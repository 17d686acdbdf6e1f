#pragma once
#include "depreciation/AssetChanges.h"

#include <QAbstractTableModel>

class QWidget;

namespace qorva::ledger {

// The grid of an asset change: every machine with its acquisition and net value and the two
// values of the change's slot. Only the slot columns can be edited; a value that is not a number
// is refused with "数据类型错误，请输入数值型数据！", an accepted one is written to the machine at once.
class SlotModel : public QAbstractTableModel {
    Q_OBJECT
public:
    SlotModel(const AssetChanges &changes, QWidget *messages, QObject *parent = nullptr);

    void setSlot(const ChangeSlot *slot, QList<SlotRow> rows);
    const ChangeSlot *slot() const { return m_slot; }
    const SlotRow &row(int r) const { return m_rows.at(r); }
    // After the slot of the rows from `from` on took the current values: `rows` as the file holds
    // them after the write.
    void filled(int from, const QList<SlotRow> &rows);
    // The rows as the file holds them now (after a machine another program deleted or renumbered).
    void readAgain();
    // While the fill run writes the rows batch by batch (and the window takes its events between
    // batches), no cell is edited: an edit could read the rows again under the run, whose rows
    // are counted in the list it began with.
    void setLocked(bool locked) { m_locked = locked; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const AssetChanges &m_changes;
    QWidget *m_messages;
    const ChangeSlot *m_slot = nullptr;
    QList<SlotRow> m_rows;
    bool m_locked = false;
};

inline const QString kNotANumber = QStringLiteral("数据类型错误，请输入数值型数据！");

} // namespace qorva::ledger
