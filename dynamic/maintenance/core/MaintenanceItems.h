#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "shared/MachineRows.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace qorva { class Transaction; }

namespace tarvel {

// The items done for one machine of a level-2 plan (byjh2_qk), as the record dialog edits them in
// place: "编号" xmbh, "项目名称" xmmc (at most 20 bytes), "保养要求" byyq (50), "备注" bz (50);
// the responsible person zrz is kept, not shown. Changes stay in the model until the list is
// saved as a batch; a text past its column's limit is never taken.
class MaintenanceItemsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Number, Name, Requirement, Remark, ColumnCount };

    explicit MaintenanceItemsModel(QObject *parent = nullptr);

    // The byte limit of a column (code page 936); 0 for none.
    static int maxBytes(int column);
    // The refusal of `text` in `column` ("输入内容长度不能超过20个字符！"), or an empty text.
    static QString refusal(int column, const QString &text);

    // Reads the items of machine `machine` (as the window listed it: key and number) in plan
    // `jhbh` (as listed: its header's `dates`); pending changes are dropped. A save checks that the
    // plan and the machine are still those.
    qorva::DbError load(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates, const MachineRow &machine);
    qint32 plan() const { return m_plan; }
    const QStringList &planDates() const { return m_dates; }
    qint32 machine() const { return m_machine.id; }
    const MachineRow &machineRow() const { return m_machine; }

    // A new empty item at the end.
    void appendItem();
    void removeItem(int row);
    bool hasChanges() const;

    // An item is reached by its key only while it is still an item of the plan and machine read,
    // with the number read: the keys are rowids, given again to the next row added once the newest
    // row is deleted, whichever plan and machine it is for.

    // The changed items' fields that differ from what was read, each item compared with the table
    // inside the running transaction: the fields also changed there since the read, by item
    // (captions "第2行 项目名称"). Settling them changes the items' snapshots. An item no longer
    // there has none.
    QList<qorva::RowConflicts> conflicts(const qorva::Transaction &t, qorva::DbError *err);
    // Writes the changes inside the running transaction: deleted items go, of changed ones the
    // fields the user changed are updated, new ones inserted. An item another program deleted or
    // renumbered meanwhile is neither written nor deleted, and `gone` is set; the others are
    // written. The model is loaded again by its owner afterwards.
    qorva::DbError save(const qorva::Transaction &t, bool *gone) const;

    // Cells are edited in place only while this is on (the dialog switches it).
    void setEditable(bool on) { m_editable = on; }
    bool isEditable() const { return m_editable; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Refuses (false) a text past the column's limit; the cell keeps its last accepted text.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    struct Item {
        qint64 key = 0; // main_id; 0 for a new item
        QString texts[ColumnCount];
        QString responsible;
        bool changed = false;
        qorva::RowSnapshot read; // xmbh, xmmc, byyq, bz as read
    };
    qorva::RowKey itemKey(const Item &item) const;
    qorva::RowEdit edit(int row) const;
    QList<Item> m_items;
    QList<qorva::RowKey> m_removed;
    qint32 m_plan = -1;
    QStringList m_dates;
    MachineRow m_machine;
    bool m_editable = false;
};

} // namespace tarvel
