/*
 * Lists, saves and deletes repair plans in the table that `RepairPlanKind` selects. Every list
 * read shares one select and one order: the whole list, its keys alone, the rows of given keys, or
 * the first key not later than a period. A save checks blanks and figures before any transaction.
 * Then, inside one transaction, it checks the machine and the sheet number and either writes the
 * changed fields of an edited plan or inserts a new one. The status is chosen only after the
 * transaction, from its error, a sheet-number clash and the conflicts. A delete first checks that
 * the plan is still the one read, then has `PlanChains` remove it.
 */
#include "repairs/core/RepairPlans.h"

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

// Fourteen captions in the column order of `RepairPlanRowsModel::cellText`; only the fifth, the
// period, comes from the caller.
QStringList planColumnCaptions(const QString &periodLabel)
{
    return {QStringLiteral("设备编号"),   QStringLiteral("设备名称"), QStringLiteral("型号"),
            QStringLiteral("使用部门"),   periodLabel,                QStringLiteral("计划来源"),
            QStringLiteral("计划维修日期"), QStringLiteral("维修类别"), QStringLiteral("计划费用"),
            QStringLiteral("计划停机台时"), QStringLiteral("计划维修费用"), QStringLiteral("实施部门"),
            QStringLiteral("维修与否"),   QStringLiteral("计划单编号")};
}

// Each field pairs a caption with the column the condition filters on: the machine's columns in
// basedata's upper case, the plan's own in lower case. The thirteenth caption is 是否维修, not the
// grid's 维修与否.
QList<TermField> planFields(const QString &periodLabel)
{
    using K = TermKind;
    return {
        {QStringLiteral("设备编号"), QStringLiteral("EQUIPMENTNO"), K::Text},
        {QStringLiteral("设备名称"), QStringLiteral("EQUIPMENTNAME"), K::Text},
        {QStringLiteral("型号"), QStringLiteral("MODEL"), K::Text},
        {QStringLiteral("使用部门"), QStringLiteral("DEPART"), K::PickList},
        {periodLabel, QStringLiteral("jhnd"), K::Text},
        {QStringLiteral("计划来源"), QStringLiteral("jhny"), K::Text},
        {QStringLiteral("计划维修日期"), QStringLiteral("jhrq"), K::Text},
        {QStringLiteral("维修类别"), QStringLiteral("wxnb"), K::Text},
        {QStringLiteral("计划费用"), QStringLiteral("jhfy"), K::Plain},
        {QStringLiteral("计划停机台时"), QStringLiteral("jhtjds"), K::Plain},
        {QStringLiteral("计划维修费用"), QStringLiteral("jhwxgs"), K::Plain},
        {QStringLiteral("实施部门"), QStringLiteral("ssbm"), K::PickList},
        {QStringLiteral("是否维修"), QStringLiteral("ifwx"), K::YesNo},
        {QStringLiteral("计划单编号"), QStringLiteral("jhdbh"), K::Text},
    };
}

namespace {

// Eighteen columns that `readListedPlans` reads by position, so a column added or moved here must
// be matched there. `t` is the plan table's name, put in for each %1.
QString planSelect(const QString &t)
{
    return QStringLiteral("SELECT %1.jhdnm, %1.sbnm, basedata.EQUIPMENTNO, basedata.EQUIPMENTNAME, basedata.MODEL, "
                          "department.Depart, %1.jhnd, %1.jhny, %1.jhrq, %1.wxnb, %1.jhfy, %1.jhtjds, %1.jhwxgs, "
                          "%1.ssbm, %1.ifwx, %1.ifhg, %1.jhdbh, %1.nynm")
        .arg(t);
}

// The newest period first, within a period the highest number first: the index on
// (jhnd, jhdnm, sbnm) gives the plans in this order.
QString planOrder(const QString &t) { return QStringLiteral("%1.jhnd DESC, %1.jhdnm DESC").arg(t); }

// Rows are mapped by position in `planSelect`'s order; the list is empty when no row matches.
QList<PlanRow> readListedPlans(const QSqlDatabase &db, const SqlStatement &s, DbError *err)
{
    QList<PlanRow> out;
    QSqlQuery q = sql::run(db, s.sql, s.binds, err);
    while (q.next()) {
        PlanRow r;
        r.jhdnm = q.value(0).toLongLong();
        r.sbnm = q.value(1).toInt();
        r.equipmentNo = q.value(2).toString();
        r.equipmentName = q.value(3).toString();
        r.model = q.value(4).toString();
        r.depart = q.value(5).toString();
        r.jhnd = q.value(6).toString();
        r.jhny = q.value(7).toString();
        r.jhrq = q.value(8).toString();
        r.wxnb = q.value(9).toString();
        // The amounts and the origin stay QVariants, so a Null read stays Null for `planRowKey`'s
        // as-stored comparison.
        r.jhfy = q.value(10);
        r.jhtjds = q.value(11);
        r.jhwxgs = q.value(12);
        r.ssbm = q.value(13).toString();
        // A flag is true when nonzero; a Null reads as 0 and so as false.
        r.ifwx = q.value(14).toInt() != 0;
        r.ifhg = q.value(15).toInt() != 0;
        r.jhdbh = q.value(16).toString();
        r.nynm = q.value(17);
        out.append(std::move(r));
    }
    return out;
}

} // namespace

// The condition is added with AND after the join's own clause and is wrapped in parentheses, so an
// OR inside it cannot widen the join.
SqlStatement planListStatement(RepairPlanKind kind, const SqlCondition &condition)
{
    const QString t = repairPlanTable(kind);
    SqlStatement s{planSelect(t) + machineJoin(t), {}};
    if (!condition.isEmpty())
        s.append(QStringLiteral(" AND (")).append(condition).append(QStringLiteral(")"));
    return s.append(QStringLiteral(" ORDER BY ") + planOrder(t));
}

QList<PlanRow> readPlans(const QSqlDatabase &db, RepairPlanKind kind, const SqlCondition &condition, DbError *err)
{
    return readListedPlans(db, planListStatement(kind, condition), err);
}

// The keys come in the same order as `planListStatement`'s rows, so the nth key is the nth row of
// the full list.
SqlStatement planKeysStatement(RepairPlanKind kind, const SqlCondition &condition)
{
    const QString t = repairPlanTable(kind);
    return listKeysStatement(t, QStringLiteral("jhdnm"), planOrder(t), condition);
}

QList<qint64> readPlanKeys(const QSqlDatabase &db, RepairPlanKind kind, const SqlCondition &condition, DbError *err)
{
    const SqlStatement s = planKeysStatement(kind, condition);
    return readKeys(db, s.sql, s.binds, err);
}

// The same select as the full list, narrowed to `keys`; the rows' order is whatever the statement
// gives.
QList<PlanRow> readPlansByKey(const QSqlDatabase &db, RepairPlanKind kind, const QList<qint64> &keys, DbError *err)
{
    const QString t = repairPlanTable(kind);
    return readListedPlans(db, rowsByKeyStatement(planSelect(t), t, QStringLiteral("jhdnm"), keys), err);
}

// A non-empty condition is wrapped in parentheses before the period test is ANDed to it. The
// periods are compared as texts, and ifnull makes a plan with no period compare as an empty text,
// which is never later than `period`. Because the keys run newest period first, LIMIT 1 yields the
// newest matching plan.
qint64 firstPlanUpTo(const QSqlDatabase &db, RepairPlanKind kind, const SqlCondition &condition, const QString &period,
                     DbError *err)
{
    SqlCondition upTo = condition.isEmpty() ? SqlCondition{} : condition.parenthesised().append(QStringLiteral(" AND "));
    upTo.append(QStringLiteral("ifnull(%1.jhnd, '') <= ?").arg(repairPlanTable(kind)), {period});
    SqlStatement s = planKeysStatement(kind, upTo);
    s.append(QStringLiteral(" LIMIT 1"));
    // When no row matches, the invalid QVariant converts to 0.
    return sql::scalar(db, s.sql, s.binds, err).toLongLong();
}

// This goes through the join, so a plan whose machine has no department row adds no value.
QStringList distinctPlanValues(const QSqlDatabase &db, RepairPlanKind kind, const QString &column, DbError *err)
{
    return distinctJoinedValues(db, repairPlanTable(kind), column, err);
}

// Unlike `distinctPlanValues`, this reads the plan table alone, so plans left out of the list by
// the join still give their sources.
QStringList readPlanSources(const QSqlDatabase &db, RepairPlanKind kind, DbError *err)
{
    return nonEmptyTexts(db, QStringLiteral("SELECT DISTINCT jhny FROM %1 ORDER BY jhny").arg(repairPlanTable(kind)), {}, err);
}

RowKey planRowKey(RepairPlanKind kind, qint64 jhdnm, const QVariant &sbnm, const QString &jhdbh, const QVariant &nynm)
{
    return rowAsRead(repairPlanTable(kind), QStringLiteral("jhdnm"), jhdnm,
                     {{QStringLiteral("sbnm"), sbnm}, {QStringLiteral("jhdbh"), jhdbh}, {QStringLiteral("nynm"), nynm}});
}

// A listed row gives the machine key, sheet number and origin as they were read, so the check
// matches the very row shown.
RowKey planRowKey(RepairPlanKind kind, const PlanRow &row)
{
    return planRowKey(kind, row.jhdnm, row.sbnm, row.jhdbh, row.nynm);
}

// Holds the eleven columns an edit compares against: the three that name the plan, plus every
// field `planEdit` can write. The amounts and the origin go in as the QVariants that were read.
RowSnapshot planSnapshot(const PlanRow &row)
{
    RowSnapshot r;
    r.set(QStringLiteral("sbnm"), row.sbnm);
    r.set(QStringLiteral("nynm"), row.nynm);
    r.set(QStringLiteral("jhnd"), row.jhnd);
    r.set(QStringLiteral("jhrq"), row.jhrq);
    r.set(QStringLiteral("jhdbh"), row.jhdbh);
    r.set(QStringLiteral("jhfy"), row.jhfy);
    r.set(QStringLiteral("jhtjds"), row.jhtjds);
    r.set(QStringLiteral("jhwxgs"), row.jhwxgs);
    r.set(QStringLiteral("wxnb"), row.wxnb);
    r.set(QStringLiteral("ssbm"), row.ssbm);
    r.set(QStringLiteral("jhny"), row.jhny);
    return r;
}

namespace {

// Only what the user changed of the plan is written: the carry-over, the orders and other
// programs write the same rows.
RowEdit planEdit(RepairPlanKind kind, const PlanInput &in, const PlanEdit &editing)
{
    // The key is built from the snapshot, that is from what the database gave, not from what the
    // detail tab showed.
    const RowSnapshot &read = editing.read;
    RowEdit edit(planRowKey(kind, editing.jhdnm, read.value(QStringLiteral("sbnm")), read.value(QStringLiteral("jhdbh")).toString(),
                            read.value(QStringLiteral("nynm"))),
                 read);
    const PlanInput &shown = editing.shown;
    // The machine counts as changed when either its key or its shown number differs; only the key
    // `sbnm` is written.
    if (machineChanged(in.sbnm, in.equipmentNo, shown.sbnm, shown.equipmentNo))
        edit.field(QStringLiteral("sbnm"), QStringLiteral("设备编号"), in.sbnm);
    // The caption used for the period field depends on the table: 计划年度 for annual plans, 计划年月
    // otherwise.
    const QString period = kind == RepairPlanKind::Annual ? QStringLiteral("计划年度") : QStringLiteral("计划年月");
    // The references bind to `in` and `editing.shown`, which live for the whole call.
    const struct {
        const QString &typed, &before;
        const char *column;
        QString caption;
        bool amount;
    } fields[] = {{in.jhnd, shown.jhnd, "jhnd", period, false},
                  {in.jhrq, shown.jhrq, "jhrq", QStringLiteral("计划维修日期"), false},
                  {in.jhdbh, shown.jhdbh, "jhdbh", QStringLiteral("计划单编号"), false},
                  {in.jhfy, shown.jhfy, "jhfy", QStringLiteral("计划费用"), true},
                  {in.jhtjds, shown.jhtjds, "jhtjds", QStringLiteral("计划停机台时"), true},
                  {in.jhwxgs, shown.jhwxgs, "jhwxgs", QStringLiteral("计划维修费用"), true},
                  {in.wxnb, shown.wxnb, "wxnb", QStringLiteral("维修类别"), false},
                  {in.ssbm, shown.ssbm, "ssbm", QStringLiteral("实施部门"), false},
                  {in.jhny, shown.jhny, "jhny", QStringLiteral("计划来源"), false}};
    for (const auto &f : fields) {
        // A field equal to what was shown is left out, even when empty. An amount is written as
        // the leading number of what was typed, any other field as the typed text.
        if (f.typed != f.before)
            edit.field(QLatin1String(f.column), f.caption, f.amount ? QVariant(picker::leadingNumber(f.typed)) : QVariant(f.typed));
    }
    return edit;
}

} // namespace

PlanSaveResult savePlan(const QSqlDatabase &db, RepairPlanKind kind, const PlanInput &in, const PlanEdit &editing)
{
    using S = PlanSaveResult::Status;
    PlanSaveResult out;
    // The equipment box lists the machines as the window read them: it shows none for an edited
    // plan whose machine another program renumbered or added since. Left so, the plan keeps its
    // machine.
    const bool machineChosen =
        !editing.jhdnm || machineChanged(in.sbnm, in.equipmentNo, editing.shown.sbnm, editing.shown.equipmentNo);
    const bool machineKept = !machineChosen;
    const struct {
        const QString &text;
        const char *label;
        PlanEntry entry;
    } checks[] = {{in.equipmentNo, "设备编号", PlanEntry::Equipment},
                  {in.wxnb, "维修类别", PlanEntry::Category},
                  {in.ssbm, "实施部门", PlanEntry::Department},
                  {in.jhdbh, "计划单编号", PlanEntry::Sheet}};
    // The first blank entry refuses the save and puts focus on it; text made only of spaces counts
    // as blank.
    for (const auto &c : checks) {
        if (c.entry == PlanEntry::Equipment && machineKept)
            continue;
        if (c.text.trimmed().isEmpty()) {
            out.status = S::Refused;
            out.message = notEmptyMessage(QString::fromUtf8(c.label));
            out.focus = c.entry;
            return out;
        }
    }

    // An amount of an edited plan left as shown is neither checked again nor written.
    out.message = figureRefusal(editing.jhdnm != 0, {{in.jhfy, editing.shown.jhfy, QStringLiteral("计划费用")},
                                                     {in.jhtjds, editing.shown.jhtjds, QStringLiteral("计划停机台时")},
                                                     {in.jhwxgs, editing.shown.jhwxgs, QStringLiteral("计划维修费用")}});
    if (!out.message.isEmpty()) {
        out.status = S::Refused;
        return out;
    }
    const QString table = repairPlanTable(kind);
    const qint64 editedPlan = editing.jhdnm;
    // Set inside the transaction, read after it to choose the refusal.
    bool taken = false;
    out.error = inTransaction(db, [&](const Transaction &t) -> DbError {
        DbError e;
        // The machine chosen in the box may have been deleted since the box listed it, and its
        // key given to another machine: it is the one the box showed while its number is.
        if (machineChosen && (e = machineStillThere(db, in.sbnm, in.equipmentNo))) {
            out.machineGone = e.isRowGone();
            return e;
        }
        // The sheet number is checked for a new plan, or for an edited plan when it differs from
        // the one shown.
        if (!editedPlan || in.jhdbh != editing.shown.jhdbh) {
            // COLLATE NOCASE makes "a1" clash with "A1". The `jhdnm <> ?` test keeps the edited
            // plan from clashing with itself; a new plan compares against 0. A matching row gives
            // a valid 1; none gives an invalid QVariant.
            taken = sql::scalar(db,
                                QStringLiteral("SELECT 1 FROM %1 WHERE jhdbh = ? COLLATE NOCASE AND jhdnm <> ? LIMIT 1").arg(table),
                                {in.jhdbh, editedPlan}, &e)
                        .isValid();
            // A taken number returns an empty error with nothing written; `taken` then makes the
            // save Refused.
            if (e || taken)
                return e;
        }
        if (editedPlan) {
            out.jhdnm = editedPlan;
            // Conflicts end the lambda with no error and no field written; the status later
            // becomes Conflict.
            if ((e = applyRowEdit(db, planEdit(kind, in, editing), &out.conflicts)) || !out.conflicts.isEmpty())
                return e;
            // A category the user gave up for the stored one (否) is not the plan's: it joins no list.
            if (!editing.read.givesUp(QStringLiteral("wxnb"), in.wxnb))
                out.newCategory = appendListName(t, kRepairCategories, in.wxnb, &e);
            return e;
        }
        // A new plan always offers its category to the list; whether it was appended comes back in
        // `newCategory`.
        out.newCategory = appendListName(t, kRepairCategories, in.wxnb, &e);
        if (e)
            return e;
        out.jhdnm = nextRepairPlanNumber(t, kind, &e);
        // The origin is drawn only when the plan number was, so a failure at the first draw is
        // kept in `e` and checked once below.
        const qint64 origin = e ? 0 : nextTypedOrigin(t, &e);
        if (e)
            return e;
        // Twelve placeholders bound in column order; the two flags `ifwx` and `ifhg` start at 0,
        // and each amount stores its leading number.
        return sql::exec(db,
                         QStringLiteral("INSERT INTO %1 (jhnd, jhrq, jhdbh, jhfy, jhtjds, jhwxgs, wxnb, ssbm, jhny, sbnm, jhdnm, "
                                        "nynm, ifwx, ifhg) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,0,0)")
                             .arg(table),
                         {in.jhnd, in.jhrq, in.jhdbh, picker::leadingNumber(in.jhfy), picker::leadingNumber(in.jhtjds),
                          picker::leadingNumber(in.jhwxgs), in.wxnb, in.ssbm, in.jhny, in.sbnm, out.jhdnm, origin});
    });
    // The error comes first; a sheet-number clash is checked before conflicts, because the
    // transaction stops at the clash before any edit is tried.
    if (out.error)
        out.status = S::Failed;
    else if (taken) {
        out.status = S::Refused;
        out.message = notRepeatedMessage(QStringLiteral("计划单编号"));
        out.focus = PlanEntry::Sheet;
    } else if (!out.conflicts.isEmpty()) {
        out.status = S::Conflict;
    } else {
        out.status = S::Saved;
    }
    // A save that is not Saved reports no plan number and no appended category, even where the
    // transaction had set them.
    if (out.status != S::Saved) {
        out.jhdnm = 0;
        out.newCategory = false;
    }
    return out;
}

DbError deletePlan(const QSqlDatabase &db, RepairPlanKind kind, const PlanRow &row)
{
    // The key is taken from the row as listed, so it carries the machine, sheet number and origin
    // that were read.
    const RowKey plan = planRowKey(kind, row);
    const qint64 jhdnm = row.jhdnm;
    return inTransaction(db, [&]() -> DbError {
        // A plan no longer the one read stops the delete before any chain is touched.
        if (DbError e = plan.stillThere(db))
            return e;
        const PlanChains chains(db);
        // The chain is removed the way `PlanChains` does it for annual or for monthly plans.
        return kind == RepairPlanKind::Annual ? chains.deleteAnnualPlan(jhdnm) : chains.deleteMonthlyPlan(jhdnm);
    });
}

} // namespace tarvel
