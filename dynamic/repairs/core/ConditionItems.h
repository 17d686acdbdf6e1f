#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "repairs/core/RepairOrders.h"
#include "repairs/core/RowsModel.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace tarvel {

// The technical condition of the machine before and after the repair of an order, item by item.
// An item is found by its order and its name; within one order the names differ in more than the
// letter case. Every change is written at once, only while the order is the one the window read
// (OrderKey) and the item is the row read under its name (another program may rename another item
// to it).
struct ConditionItem {
    QString xmmc;   // item name
    QString state1; // before the repair
    QString state2; // after the repair
    qint64 rowid = 0; // the row read (0: an item not read from the file)
};

inline constexpr int kItemNameBytes = 20;
inline constexpr int kItemStateBytes = 254;

// A grid of items: 项目名称, 维修前技术状况, 维修后技术状况.
RowsModel<ConditionItem> *newItemRowsModel(QObject *parent);

// The items of order `wxdid`, by name, each with its row.
QList<ConditionItem> readConditionItems(const QSqlDatabase &db, qint64 wxdid, qorva::DbError *err = nullptr);

struct ItemEditResult {
    enum class Status { Done, EmptyName, DuplicateName, Conflict, Failed };
    Status status = Status::Failed;
    QList<qorva::FieldConflict> conflicts; // Conflict: changed meanwhile by another program; nothing was written
    qorva::DbError error;
    QString message() const; // the text to show for every status but Done and Conflict
};

// What the window read of an item, its row too.
qorva::RowSnapshot itemSnapshot(const ConditionItem &item);

// Adds an item to the order: the name must not be blank nor be one of the order's items.
ItemEditResult addConditionItem(const QSqlDatabase &db, const OrderKey &order, const ConditionItem &item);
// Changes what the user changed of an item of the order as the window read it (`read`); a name
// that differs from the one read in more than the letter case must not be one of the order's
// items. A field another program changed meanwhile too makes the edit a Conflict that writes
// nothing, until the user has settled it in `read`.
ItemEditResult editConditionItem(const QSqlDatabase &db, const OrderKey &order, const qorva::RowSnapshot &read,
                                 const ConditionItem &item);
// Deletes item `item` as read; DbError::rowGone() when the order or the item is no longer the one
// read (deleted, or renamed), and nothing is deleted.
qorva::DbError deleteConditionItem(const QSqlDatabase &db, const OrderKey &order, const ConditionItem &item);

inline const QString kItemDeleteQuestion = QStringLiteral("确实要删除该记录吗？");

} // namespace tarvel
