/*
 * Reads and edits the condition items (wx_jszk) of a repair order. Each write runs in a
 * transaction that first checks the order row is still the one read. Adding an item, or renaming
 * one, then rejects a name the order already uses, ignoring case. Edits go through RowEdit, which
 * writes only the fields that changed and reports conflicting changes. ItemEditResult carries the
 * status, conflicts and error, and its message turns these into the text shown to the user.
 */
#include "repairs/core/ConditionItems.h"

#include "core/Database.h"
#include "core/RowEdit.h"
#include "core/Transaction.h"
#include "repairs/core/Messages.h"
#include "repairs/core/RowSave.h"

#include <QSqlQuery>

using namespace qorva;

namespace tarvel {

QString ItemEditResult::message() const
{
    // Done and Conflict produce no text here; Failed falls through to the error's own text.
    switch (status) {
    case Status::Done:
    case Status::Conflict:
        return {};
    case Status::EmptyName:
        return notEmptyMessage(QStringLiteral("项目名称"));
    case Status::DuplicateName:
        return notRepeatedMessage(QStringLiteral("项目名称"));
    case Status::Failed:
        break;
    }
    return unknownErrorText(error);
}

RowsModel<ConditionItem> *newItemRowsModel(QObject *parent)
{
    // There are three columns in header order, and every item gets the key 0.
    return new RowsModel<ConditionItem>(
        {QStringLiteral("项目名称"), QStringLiteral("维修前技术状况"), QStringLiteral("维修后技术状况")},
        [](const ConditionItem &i, int column) { return column == 0 ? i.xmmc : column == 1 ? i.state1 : i.state2; },
        [](const ConditionItem &) { return qint64(0); }, {}, parent);
}

QList<ConditionItem> readConditionItems(const QSqlDatabase &db, qint64 wxdid, DbError *err)
{
    QList<ConditionItem> out;
    // Items come back sorted by name, and each carries its rowid so that later edits and deletes
    // target exactly the row read.
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT xmmc, state1, state2, rowid FROM wx_jszk WHERE wxdid = ? ORDER BY xmmc"),
                           {wxdid}, err);
    while (q.next())
        out.append(ConditionItem{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toLongLong()});
    return out;
}

namespace {

// The item of the order as read: its row, still of that order and under the name read (a Null
// name read is still Null).
RowKey itemKey(qint64 wxdid, const QString &name, qint64 rowid)
{
    // The key matches only while the row still has this rowid, this order and the name read.
    return rowAsRead(QStringLiteral("wx_jszk"), QStringLiteral("rowid"), rowid,
                     {{QStringLiteral("wxdid"), wxdid}, {QStringLiteral("xmmc"), name}});
}

template <typename Write>
ItemEditResult editItems(const QSqlDatabase &db, const OrderKey &order, const QString &name, bool checkName, Write write)
{
    const qint64 wxdid = order.wxdnm;
    const RowKey orderRow = order.rowKey();
    using S = ItemEditResult::Status;
    ItemEditResult out;
    // A blank or whitespace-only name is refused as EmptyName before any database access.
    if (name.trimmed().isEmpty()) {
        out.status = S::EmptyName;
        return out;
    }
    bool taken = false;
    out.error = inTransaction(db, [&]() -> DbError {
        DbError e;
        // Nothing is written for an order another program deleted meanwhile, nor for another
        // order given its number since.
        if ((e = orderRow.stillThere(db)))
            return e;
        // SQLite's NOCASE collation folds only ASCII letters, so the duplicate check ignores case
        // only for those letters.
        taken = checkName
                && sql::scalar(db, QStringLiteral("SELECT 1 FROM wx_jszk WHERE wxdid = ? AND xmmc = ? COLLATE NOCASE LIMIT 1"),
                               {wxdid, name}, &e)
                       .isValid();
        // An error or a taken name ends the transaction before the write. A taken name returns no
        // error, so the status becomes DuplicateName.
        if (e || taken)
            return e;
        return write(out);
    });
    // Precedence is error, then duplicate name, then conflicts, then success.
    out.status = out.error                   ? S::Failed
                 : taken                     ? S::DuplicateName
                 : !out.conflicts.isEmpty() ? S::Conflict
                                             : S::Done;
    return out;
}

} // namespace

ItemEditResult addConditionItem(const QSqlDatabase &db, const OrderKey &order, const ConditionItem &item)
{
    // Adding always checks the name against the order's items.
    return editItems(db, order, item.xmmc, true, [&](ItemEditResult &) {
        return sql::exec(db, QStringLiteral("INSERT INTO wx_jszk (wxdid, xmmc, state1, state2) VALUES (?,?,?,?)"),
                         {order.wxdnm, item.xmmc, item.state1, item.state2});
    });
}

// The fields are named after the table columns, rowid included, as editConditionItem expects in
// `read`.
RowSnapshot itemSnapshot(const ConditionItem &item)
{
    RowSnapshot r;
    r.set(QStringLiteral("xmmc"), item.xmmc);
    r.set(QStringLiteral("state1"), item.state1);
    r.set(QStringLiteral("state2"), item.state2);
    r.set(QStringLiteral("rowid"), item.rowid);
    return r;
}

ItemEditResult editConditionItem(const QSqlDatabase &db, const OrderKey &order, const RowSnapshot &read,
                                 const ConditionItem &item)
{
    const QString oldName = read.value(QStringLiteral("xmmc")).toString();
    // Changing only letter case, such as "pump" to "Pump", is not a rename, so the item is not
    // refused for matching its own name.
    const bool renamed = item.xmmc.toLower() != oldName.toLower();
    return editItems(db, order, item.xmmc, renamed, [&](ItemEditResult &out) {
        // Only what the user changed is written: another window or program may edit the item too.
        RowEdit edit(itemKey(order.wxdnm, oldName, read.value(QStringLiteral("rowid")).toLongLong()), read);
        edit.field(QStringLiteral("xmmc"), QStringLiteral("项目名称"), item.xmmc);
        edit.field(QStringLiteral("state1"), QStringLiteral("维修前技术状况"), item.state1);
        edit.field(QStringLiteral("state2"), QStringLiteral("维修后技术状况"), item.state2);
        // Conflicting fields are collected into out.conflicts, which turns the result into
        // Conflict.
        return applyRowEdit(db, edit, &out.conflicts);
    });
}

DbError deleteConditionItem(const QSqlDatabase &db, const OrderKey &order, const ConditionItem &item)
{
    const RowKey orderRow = order.rowKey();
    // The item is keyed by the name and rowid it was read with.
    const RowKey key = itemKey(order.wxdnm, item.xmmc, item.rowid);
    return inTransaction(db, [&]() -> DbError {
        // The order is checked first, and the item is removed inside the same transaction.
        if (DbError e = orderRow.stillThere(db))
            return e;
        return key.remove(db);
    });
}

} // namespace tarvel
