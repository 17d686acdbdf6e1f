#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "repairs/core/RowsModel.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace tarvel {

// The technical condition of the machine before and after the repair of an order, item by item.
// An item is found by its order and its name; within one order the names differ in more than the
// letter case. Every change is written at once.
struct ConditionItem {
    QString xmmc;   // item name
    QString state1; // before the repair
    QString state2; // after the repair
};

inline constexpr int kItemNameBytes = 20;
inline constexpr int kItemStateBytes = 254;

// A grid of items: 项目名称, 维修前技术状况, 维修后技术状况.
RowsModel<ConditionItem> *newItemRowsModel(QObject *parent);

// The items of order `wxdid`, by name.
QList<ConditionItem> readConditionItems(const QSqlDatabase &db, qint64 wxdid, qorva::DbError *err = nullptr);

struct ItemEditResult {
    enum class Status { Done, EmptyName, DuplicateName, Conflict, Failed };
    Status status = Status::Failed;
    QList<qorva::FieldConflict> conflicts; // Conflict: changed meanwhile by another program; nothing was written
    qorva::DbError error;
    QString message() const; // the text to show for every status but Done and Conflict
};

// What the window read of an item.
qorva::RowSnapshot itemSnapshot(const ConditionItem &item);

// Adds an item to order `wxdid`: the name must not be blank nor be one of the order's items.
ItemEditResult addConditionItem(const QSqlDatabase &db, qint64 wxdid, const ConditionItem &item);
// Changes what the user changed of an item of the order as the window read it (`read`); a name
// that differs from the one read in more than the letter case must not be one of the order's
// items. A field another program changed meanwhile too makes the edit a Conflict that writes
// nothing, until the user has settled it in `read`.
ItemEditResult editConditionItem(const QSqlDatabase &db, qint64 wxdid, const qorva::RowSnapshot &read,
                                 const ConditionItem &item);
qorva::DbError deleteConditionItem(const QSqlDatabase &db, qint64 wxdid, const QString &name);

inline const QString kItemDeleteQuestion = QStringLiteral("确实要删除该记录吗？");

} // namespace tarvel
