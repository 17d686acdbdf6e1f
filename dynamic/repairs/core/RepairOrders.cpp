/*
 * Lists, reads and writes repair orders joined with their machine and department. saveOrder checks
 * the input first, then in one transaction either writes the changed fields of an edited order or
 * inserts a new order and closes its plan's chain. deleteOrder removes an order through
 * PlanChains, which also reopens the chain. Edits and deletes are tied to what the window read:
 * the number together with the machine and plan it named.
 */
#include "repairs/core/RepairOrders.h"

#include "core/Database.h"
#include "core/KeyedRows.h"
#include "core/Numbers.h"
#include "core/Transaction.h"
#include "picker/ConditionFields.h"
#include "repairs/core/MachineFacts.h"
#include "repairs/core/Messages.h"
#include "repairs/core/NameLists.h"
#include "repairs/core/PlanChains.h"
#include "repairs/core/RowSave.h"

#include <QSqlQuery>

#include <utility>

using namespace qorva;
using qorva::picker::TermField;
using qorva::picker::TermKind;

namespace tarvel {

// Index 5 is 维修人. The removeAt below depends on that position.
QStringList orderColumnCaptions(bool withRepairer)
{
    QStringList out{QStringLiteral("设备编号"), QStringLiteral("设备名称"), QStringLiteral("型号"),
                    QStringLiteral("使用部门"), QStringLiteral("维修日期"), QStringLiteral("维修人"),
                    QStringLiteral("维修工时"), QStringLiteral("维修费用"), QStringLiteral("停机台时"),
                    QStringLiteral("维修内容的关键词")};
    if (!withRepairer)
        out.removeAt(5);
    return out;
}

QList<TermField> orderFields()
{
    using K = TermKind;
    return {
        {QStringLiteral("设备编号"), QStringLiteral("EQUIPMENTNO"), K::Text},
        {QStringLiteral("设备名称"), QStringLiteral("EQUIPMENTNAME"), K::Text},
        {QStringLiteral("型号"), QStringLiteral("MODEL"), K::Text},
        {QStringLiteral("使用部门"), QStringLiteral("DEPART"), K::PickList},
        {QStringLiteral("维修日期"), QStringLiteral("wxrq"), K::Text},
        {QStringLiteral("维修人"), QStringLiteral("wxr"), K::Text},
        {QStringLiteral("维修工时"), QStringLiteral("wxgs"), K::Plain},
        {QStringLiteral("维修费用"), QStringLiteral("wxfy"), K::Plain},
        {QStringLiteral("停机台时"), QStringLiteral("tjts"), K::Plain},
        {QStringLiteral("维修前技术状态"), QStringLiteral("wxqztnm"), K::Text},
        {QStringLiteral("维修后技术状态"), QStringLiteral("wxhztnm"), K::Text},
        {QStringLiteral("维修内容的关键词"), QStringLiteral("wxgjc"), K::Text},
    };
}

namespace {

const QString kOrders = QStringLiteral("wx_wxd");

// The column order here fixes the indexes readOrderRows reads, 0 to 12.
QString orderSelect()
{
    return QStringLiteral("SELECT wx_wxd.wxdnm, wx_wxd.sbnm, wx_wxd.ydjhdnm, basedata.EQUIPMENTNO, basedata.EQUIPMENTNAME, "
                          "basedata.MODEL, department.Depart, wx_wxd.wxrq, wx_wxd.wxr, wx_wxd.wxgs, wx_wxd.wxfy, "
                          "wx_wxd.tjts, wx_wxd.wxgjc");
}

// The newest repair date first, then the higher number: the index on (wxrq, wxdnm, sbnm) gives
// the orders in this order.
const QString kNewestOrder = QStringLiteral("wx_wxd.wxrq DESC, wx_wxd.wxdnm DESC");

// The plan number and the three amounts are kept as QVariant, so a Null stays Null instead of
// becoming 0.
QList<OrderRow> readOrderRows(const QSqlDatabase &db, const SqlStatement &s, DbError *err)
{
    QList<OrderRow> out;
    QSqlQuery q = sql::run(db, s.sql, s.binds, err);
    while (q.next()) {
        OrderRow r;
        r.wxdnm = q.value(0).toLongLong();
        r.sbnm = q.value(1).toInt();
        r.ydjhdnm = q.value(2);
        r.equipmentNo = q.value(3).toString();
        r.equipmentName = q.value(4).toString();
        r.model = q.value(5).toString();
        r.depart = q.value(6).toString();
        r.wxrq = q.value(7).toString();
        r.wxr = q.value(8).toString();
        r.wxgs = q.value(9);
        r.wxfy = q.value(10);
        r.tjts = q.value(11);
        r.wxgjc = q.value(12).toString();
        out.append(std::move(r));
    }
    return out;
}

} // namespace

SqlStatement orderListStatement(const SqlCondition &condition, OrderSort sort)
{
    // The condition is wrapped in parentheses, so an OR inside it cannot widen the join's own
    // conditions that it is ANDed to.
    SqlStatement s{orderSelect() + machineJoin(kOrders), {}};
    if (!condition.isEmpty())
        s.append(QStringLiteral(" AND (")).append(condition).append(QStringLiteral(")"));
    // Newest uses the same ordering as the key list, so both reads give the orders in one
    // sequence.
    return s.append(QStringLiteral(" ORDER BY ")
                    + (sort == OrderSort::Newest ? kNewestOrder : QStringLiteral("basedata.EQUIPMENTNO")));
}

QList<OrderRow> readOrders(const QSqlDatabase &db, const SqlCondition &condition, OrderSort sort, DbError *err)
{
    return readOrderRows(db, orderListStatement(condition, sort), err);
}

SqlStatement orderKeysStatement(const SqlCondition &condition)
{
    // Ordered by kNewestOrder, the keys come out in the Newest list's order. The rows read later
    // by key may come in any order.
    return listKeysStatement(kOrders, QStringLiteral("wxdnm"), kNewestOrder, condition);
}

QList<qint64> readOrderKeys(const QSqlDatabase &db, const SqlCondition &condition, DbError *err)
{
    const SqlStatement s = orderKeysStatement(condition);
    return readKeys(db, s.sql, s.binds, err);
}

QList<OrderRow> readOrdersByKey(const QSqlDatabase &db, const QList<qint64> &keys, DbError *err)
{
    return readOrderRows(db, rowsByKeyStatement(orderSelect(), kOrders, QStringLiteral("wxdnm"), keys), err);
}

RowKey OrderKey::rowKey() const
{
    // The machine and plan are part of the key, so an order that later reuses a freed number does
    // not match this one.
    return rowAsRead(kOrders, QStringLiteral("wxdnm"), wxdnm, {{QStringLiteral("sbnm"), sbnm}, {QStringLiteral("ydjhdnm"), ydjhdnm}});
}

OrderKey orderKey(const OrderRow &row) { return OrderKey{row.wxdnm, row.sbnm, row.ydjhdnm}; }

OrderTarget orderTarget(const PlanRow &plan)
{
    return OrderTarget{plan.jhdnm, plan.sbnm, plan.jhdbh, plan.nynm, plan.equipmentNo};
}

QString readScheme(const QSqlDatabase &db, qint64 wxdnm, DbError *err)
{
    return sql::scalar(db, QStringLiteral("SELECT wxfe FROM wx_wxd WHERE wxdnm = ?"), {wxdnm}, err).toString();
}

QStringList distinctOrderValues(const QSqlDatabase &db, const QString &column, DbError *err)
{
    return distinctJoinedValues(db, QStringLiteral("wx_wxd"), column, err);
}

QStringList readOpenMonths(const QSqlDatabase &db, DbError *err)
{
    // Open means ifwx 0 and ifhg 0: neither repaired nor carried over. The "yyyy.MM" texts sort by
    // month when sorted as text.
    return nonEmptyTexts(db, QStringLiteral("SELECT DISTINCT jhnd FROM wx_ydwxjh WHERE ifwx = 0 AND ifhg = 0 ORDER BY jhnd DESC"),
                         {}, err);
}

QList<PlanRow> readOpenPlans(const QSqlDatabase &db, const QString &month, DbError *err)
{
    // The month filter is added only when a month is given. An empty month lists every open month.
    SqlCondition open{QStringLiteral("wx_ydwxjh.ifwx = 0 AND wx_ydwxjh.ifhg = 0"), {}};
    if (!month.isEmpty())
        open.append(QStringLiteral(" AND wx_ydwxjh.jhnd = ?"), {month});
    return readPlans(db, RepairPlanKind::Monthly, open, err);
}

QString readPlanMonth(const QSqlDatabase &db, qint64 jhdnm, DbError *err)
{
    return sql::scalar(db, QStringLiteral("SELECT jhnd FROM wx_ydwxjh WHERE jhdnm = ?"), {jhdnm}, err).toString();
}

// The column names match those saveOrder writes, so an edit is compared field by field against
// this snapshot. The scheme comes separately because the list row lacks wxfe.
RowSnapshot orderSnapshot(const OrderRow &row, const QString &scheme)
{
    RowSnapshot r;
    r.set(QStringLiteral("sbnm"), row.sbnm);
    r.set(QStringLiteral("ydjhdnm"), row.ydjhdnm);
    r.set(QStringLiteral("wxrq"), row.wxrq);
    r.set(QStringLiteral("wxgs"), row.wxgs);
    r.set(QStringLiteral("wxfy"), row.wxfy);
    r.set(QStringLiteral("tjts"), row.tjts);
    r.set(QStringLiteral("wxgjc"), row.wxgjc);
    r.set(QStringLiteral("wxfe"), scheme);
    r.set(QStringLiteral("wxr"), row.wxr);
    return r;
}

OrderSaveResult saveOrder(const QSqlDatabase &db, const OrderInput &in, const OrderEdit &editing, const OrderTarget &target)
{
    using S = OrderSaveResult::Status;
    OrderSaveResult out;
    // trimmed() refuses a repairer of only blanks. The check happens before any transaction
    // starts.
    if (in.wxr.trimmed().isEmpty()) {
        out.status = S::Refused;
        out.message = notEmptyMessage(QStringLiteral("维修人"));
        return out;
    }
    // An amount of an edited order left as shown is neither checked again nor written.
    out.message = figureRefusal(editing.wxdnm != 0, {{in.wxgs, editing.shown.wxgs, QStringLiteral("维修工时")},
                                                     {in.wxfy, editing.shown.wxfy, QStringLiteral("维修费用")},
                                                     {in.tjts, editing.shown.tjts, QStringLiteral("停机台时")}});
    // A non-empty message from figureRefusal means some amount failed its check. Nothing has
    // touched the database yet.
    if (!out.message.isEmpty()) {
        out.status = S::Refused;
        return out;
    }
    // planClosed is declared outside the transaction lambda so the status can be chosen after it.
    // A closed plan returns no error, so it is not reported as a failure.
    bool planClosed = false;
    out.error = inTransaction(db, [&](const Transaction &t) -> DbError {
        DbError e;
        // A non-zero wxdnm marks an edit. 0 means a new order against `target`.
        if (editing.wxdnm) {
            out.wxdnm = editing.wxdnm;
            // Only what the user changed is written: another program may have changed the rest.
            // The number names the order read only while its machine and plan are those read.
            const OrderKey key{editing.wxdnm, editing.read.value(QStringLiteral("sbnm")),
                               editing.read.value(QStringLiteral("ydjhdnm"))};
            RowEdit edit(key.rowKey(), editing.read);
            const OrderInput &shown = editing.shown;
            const struct {
                const QString &typed, &before;
                const char *column, *caption;
                bool amount;
            } fields[] = {{in.wxrq, shown.wxrq, "wxrq", "维修日期", false},
                          {in.wxgs, shown.wxgs, "wxgs", "维修工时", true},
                          {in.wxfy, shown.wxfy, "wxfy", "维修费用", true},
                          {in.tjts, shown.tjts, "tjts", "停机台时", true},
                          {in.wxgjc, shown.wxgjc, "wxgjc", "维修内容的关键词", false},
                          {in.wxfe, shown.wxfe, "wxfe", "维修方案", false},
                          {in.wxr, shown.wxr, "wxr", "维修人", false}};
            for (const auto &f : fields) {
                // Each field is compared with what was shown, not with what was read. A field the
                // user left alone is never written, even if another program changed it.
                if (f.typed != f.before)
                    edit.field(QLatin1String(f.column), QString::fromUtf8(f.caption),
                               f.amount ? QVariant(picker::leadingNumber(f.typed)) : QVariant(f.typed));
            }
            // Conflicts stop here before the repairer is appended. The status below turns them
            // into Conflict.
            if ((e = applyRowEdit(db, edit, &out.conflicts)) || !out.conflicts.isEmpty())
                return e;
        } else {
            // The plan was open when "添加" was pressed; another order or the carry-over may have
            // closed it since, or another program deleted it (and may have given its number to
            // another plan), or deleted its machine (and may have given its key to another).
            if ((e = machineStillThere(db, target.sbnm, target.equipmentNo)))
                return e;
            // The plan key carries machine, sheet number and origin, so a reused plan number no
            // longer matches and leads to rowGone.
            const RowKey key = planRowKey(RepairPlanKind::Monthly, target.jhdnm, target.sbnm, target.jhdbh, target.nynm);
            QSqlQuery plan = sql::run(db, QStringLiteral("SELECT ifwx, ifhg FROM wx_ydwxjh WHERE ") + key.where(), key.binds(), &e);
            if (e)
                return e;
            if (!plan.next())
                return DbError::rowGone();
            // Either flag set counts as closed: repaired by another order, or carried over.
            planClosed = plan.value(0).toInt() != 0 || plan.value(1).toInt() != 0;
            // The plan query is finished before the insert that follows on the same connection.
            plan.finish();
            // e is empty here, so nothing is written and the status later becomes Refused with
            // kOrderPlanClosed.
            if (planClosed)
                return e;
            const QVariantList values{in.wxrq,  picker::leadingNumber(in.wxgs), picker::leadingNumber(in.wxfy),
                                      picker::leadingNumber(in.tjts), in.wxgjc, in.wxfe, in.wxr};
            // Drawn above every order number a part or item still names: rows left by an order
            // removed outside the windows do not pass to the new one.
            out.wxdnm = sql::nextKey(t, kOrders, QStringLiteral("wxdnm"), &e);
            if (!e)
                e = sql::exec(db,
                              QStringLiteral("INSERT INTO wx_wxd (wxrq, wxgs, wxfy, tjts, wxgjc, wxfe, wxr, wxdnm, ydjhdnm, sbnm) "
                                             "VALUES (?,?,?,?,?,?,?,?,?,?)"),
                              QVariantList(values) << out.wxdnm << target.jhdnm << target.sbnm);
            if (!e)
                e = PlanChains(db).setRepaired(target.jhdnm, true);
        }
        // A repairer the user gave up for the stored one (否) is not the order's: it joins no list.
        if (!e && !editing.read.givesUp(QStringLiteral("wxr"), in.wxr))
            out.newPerson = appendPerson(t, in.wxr, &e);
        return e;
    });
    // An error wins over conflicts, and conflicts win over a closed plan. For example, conflicts
    // plus an error give Failed.
    out.status = out.error ? S::Failed : !out.conflicts.isEmpty() ? S::Conflict : planClosed ? S::Refused : S::Saved;
    if (out.status == S::Refused)
        out.message = kOrderPlanClosed;
    // Every outcome but Saved clears the number and newPerson, so the caller never sees an order
    // that was not written.
    if (out.status != S::Saved) {
        out.wxdnm = 0;
        out.newPerson = false;
    }
    return out;
}

DbError deleteOrder(const QSqlDatabase &db, const OrderKey &order, qint64 *planJhdnm)
{
    // stillThere checks the number with the machine and plan read. An order whose number now names
    // another order is rowGone, and nothing is deleted.
    const RowKey key = order.rowKey();
    const qint64 wxdnm = order.wxdnm;
    return inTransaction(db, [&]() -> DbError {
        if (DbError e = key.stillThere(db))
            return e;
        // PlanChains removes the parts and condition items with the order and reopens the chain,
        // inside this same transaction.
        return PlanChains(db).deleteOrder(wxdnm, planJhdnm);
    });
}

QString schemeDocumentText(const QString &equipmentNo, const QString &equipmentName, const QString &model,
                           const QString &depart, const QString &scheme)
{
    // For example, "A1", "Lathe", "X2", "Shop" and scheme "S" give "A1     Lathe     X2
    // Shop\n维修方案：\nS".
    const QString gap(5, QLatin1Char(' '));
    return equipmentNo + gap + equipmentName + gap + model + gap + depart + QLatin1Char('\n') + QStringLiteral("维修方案：\n")
           + scheme;
}

} // namespace tarvel
