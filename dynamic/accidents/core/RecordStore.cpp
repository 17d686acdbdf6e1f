/*
 * Reads and writes the accident or fault records of one kind. Lists come from one select joined
 * with the machine and its department, newest first, read either whole or as keys followed by the
 * rows of some keys; the two long texts are read apart. Saving checks the form, then in one
 * transaction checks the machine, writes the changed fields or inserts a new row, and appends new
 * names to their lists. Deleting reads the plan number stored now and removes the record along
 * with its plans.
 */
#include "accidents/core/RecordStore.h"

#include "core/Database.h"
#include "core/KeyedRows.h"
#include "core/Numbers.h"
#include "core/Transaction.h"
#include "picker/ConditionFields.h"
#include "repairs/core/MachineFacts.h"
#include "repairs/core/NameLists.h"
#include "repairs/core/PlanChains.h"
#include "repairs/core/RowSave.h"

#include <QSqlQuery>

#include <utility>

using namespace qorva;

namespace tarvel {

const std::array<QString, kAmountCount> &amountColumns()
{
    // Index i here is amount i in RecordRow, RecordInput and the form, and in the INSERT of
    // saveRecord.
    static const std::array<QString, kAmountCount> columns{QStringLiteral("tjts"), QStringLiteral("tjss"),
                                                           QStringLiteral("wxgs"), QStringLiteral("wxfy"),
                                                           QStringLiteral("sgss")};
    return columns;
}

namespace {

QString recordSelect(const QString &t)
{
    // Columns come out at the positions readRows reads: 0–2 the record's keys, 3–7 the machine and
    // department, 8–11 the short texts, and 12–16 the amounts. A change here must move readRows
    // too.
    return QStringLiteral("SELECT %1.nm, %1.sbnm, %1.jhnm, basedata.EQUIPMENTNO, basedata.EQUIPMENTNAME, "
                          "basedata.MODEL, basedata.PATTERN, department.Depart, %1.fsrq, %1.zrr, %1.sgnx, "
                          "%1.sgyy, %1.tjts, %1.tjss, %1.wxgs, %1.wxfy, %1.sgss")
        .arg(t);
}

// Newest occurrence first; within a day the highest number first. The index on (fsrq, nm, sbnm)
// gives the rows in this order.
QString recordOrder(const QString &t) { return QStringLiteral("%1.fsrq DESC, %1.nm DESC").arg(t); }

QList<RecordRow> readRows(const QSqlDatabase &db, const SqlStatement &s, DbError *err)
{
    QList<RecordRow> out;
    // The whole result is read into the list before returning, so no statement stays open.
    QSqlQuery q = sql::run(db, s.sql, s.binds, err);
    while (q.next()) {
        RecordRow r;
        r.nm = q.value(0).toLongLong();
        r.sbnm = q.value(1).toInt();
        r.jhnm = q.value(2).toLongLong();
        r.equipmentNo = q.value(3).toString();
        r.equipmentName = q.value(4).toString();
        r.model = q.value(5).toString();
        r.pattern = q.value(6).toString();
        r.depart = q.value(7).toString();
        r.fsrq = q.value(8).toString();
        r.zrr = q.value(9).toString();
        r.sgnx = q.value(10).toString();
        r.sgyy = q.value(11).toString();
        for (int i = 0; i < kAmountCount; ++i)
            r.amounts[i] = q.value(12 + i);
        out.append(std::move(r));
    }
    return out;
}

} // namespace

SqlStatement recordListStatement(const RecordKind &kind, const SqlCondition &condition)
{
    const QString t = kind.table;
    SqlCondition s{recordSelect(t) + machineJoin(t), {}};
    // The condition goes in parentheses after AND, so an OR inside it binds only within it; an
    // empty condition adds nothing.
    if (!condition.isEmpty())
        s.append(QStringLiteral(" AND (")).append(condition).append(QStringLiteral(")"));
    return s.append(QStringLiteral(" ORDER BY ") + recordOrder(t));
}

QList<RecordRow> readRecords(const QSqlDatabase &db, const RecordKind &kind, const SqlCondition &condition, DbError *err)
{
    return readRows(db, recordListStatement(kind, condition), err);
}

SqlStatement recordKeysStatement(const RecordKind &kind, const SqlCondition &condition)
{
    // Uses the same order as the full list, so the keys come back in list order.
    return listKeysStatement(kind.table, QStringLiteral("nm"), recordOrder(kind.table), condition);
}

QList<qint64> readRecordKeys(const QSqlDatabase &db, const RecordKind &kind, const SqlCondition &condition, DbError *err)
{
    const SqlStatement s = recordKeysStatement(kind, condition);
    return readKeys(db, s.sql, s.binds, err);
}

QList<RecordRow> readRecordsByKey(const QSqlDatabase &db, const RecordKind &kind, const QList<qint64> &keys, DbError *err)
{
    // These rows come back in no set order; their place in the list is given by the keys from
    // readRecordKeys.
    return readRows(db, rowsByKeyStatement(recordSelect(kind.table), kind.table, QStringLiteral("nm"), keys), err);
}

RecordTexts readRecordTexts(const QSqlDatabase &db, const RecordKind &kind, qint64 nm, DbError *err)
{
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT sgjg, sgfx FROM %1 WHERE nm = ?").arg(kind.table), {nm}, err);
    // A record gone meanwhile, or a failed query, gives two empty texts.
    if (!q.next())
        return {};
    return RecordTexts{q.value(0).toString(), q.value(1).toString()};
}

QString distinctRecordStatement(const RecordKind &kind, const QString &column)
{
    return distinctJoinedStatement(kind.table, column);
}

QStringList distinctRecordValues(const QSqlDatabase &db, const RecordKind &kind, const QString &column, DbError *err)
{
    return distinctJoinedValues(db, kind.table, column, err);
}

// For example, "12.5" gives 12.5 and an empty text gives 0.
double amountValue(const QString &text) { return picker::leadingNumber(text); }

RowKey recordRowKey(const RecordKind &kind, qint64 nm, const QVariant &sbnm, const QString &fsrq)
{
    // The key is the number together with the machine and day as read, so a number reused by a
    // newer record after a delete no longer matches.
    return rowAsRead(kind.table, QStringLiteral("nm"), nm, {{QStringLiteral("sbnm"), sbnm}, {QStringLiteral("fsrq"), fsrq}});
}

RowKey recordRowKey(const RecordKind &kind, const RecordRow &row) { return recordRowKey(kind, row.nm, row.sbnm, row.fsrq); }

RowSnapshot recordSnapshot(const RecordRow &row, const RecordTexts &texts)
{
    // Holds the stored value of each field a save may write, as the baseline the edit compares
    // with the database; the machine and day also rebuild the row key.
    RowSnapshot r;
    r.set(QStringLiteral("sbnm"), row.sbnm);
    r.set(QStringLiteral("fsrq"), row.fsrq);
    r.set(QStringLiteral("sgnx"), row.sgnx);
    r.set(QStringLiteral("zrr"), row.zrr);
    r.set(QStringLiteral("sgyy"), row.sgyy);
    r.set(QStringLiteral("sgjg"), texts.sgjg);
    r.set(QStringLiteral("sgfx"), texts.sgfx);
    for (int i = 0; i < kAmountCount; ++i)
        r.set(amountColumns().at(i), row.amounts.at(i));
    return r;
}

namespace {

// Only what the user changed of the record is written: another window or program may have
// changed the rest meanwhile.
RowEdit recordEdit(const RecordKind &kind, const RecordInput &in, const RecordEdit &editing,
                   const QString (&amountLabels)[kAmountCount])
{
    const RowSnapshot &read = editing.read;
    // The key comes from the snapshot, not from the form, so it names the row as read even when
    // the user picked another machine or day.
    RowEdit edit(recordRowKey(kind, editing.nm, read.value(QStringLiteral("sbnm")), read.value(QStringLiteral("fsrq")).toString()),
                 read);
    const RecordInput &shown = editing.shown;
    if (machineChanged(in.sbnm, in.equipmentNo, shown.sbnm, shown.equipmentNo))
        edit.field(QStringLiteral("sbnm"), QStringLiteral("设备编号"), in.sbnm);
    // Each text is written only when it differs from what the form showed; its caption names the
    // field in a conflict.
    const struct {
        const QString &typed, &before;
        const char *column;
        QString caption;
    } texts[] = {{in.fsrq, shown.fsrq, "fsrq", QStringLiteral("发生日期")},
                 {in.sgnx, shown.sgnx, "sgnx", kind.typeLabel()},
                 {in.zrr, shown.zrr, "zrr", QStringLiteral("责任人")},
                 {in.sgyy, shown.sgyy, "sgyy", kind.causeLabel()},
                 {in.sgjg, shown.sgjg, "sgjg", kind.word + QStringLiteral("经过")},
                 {in.sgfx, shown.sgfx, "sgfx", QStringLiteral("处理情况")}};
    for (const auto &t : texts) {
        if (t.typed != t.before)
            edit.field(QLatin1String(t.column), t.caption, t.typed);
    }
    for (int i = 0; i < kAmountCount; ++i) {
        // Amounts compare as typed text, so "5" against a shown "5.00" counts as a change and
        // writes 5.
        if (in.amounts.at(i) != shown.amounts.at(i))
            edit.field(amountColumns().at(i), amountLabels[i], amountValue(in.amounts.at(i)));
    }
    return edit;
}

} // namespace

RecordSaveResult saveRecord(const QSqlDatabase &db, const RecordKind &kind, const RecordInput &in, const RecordEdit &editing)
{
    using S = RecordSaveResult::Status;
    RecordSaveResult out;
    // The equipment box lists the machines as the window read them: it shows none for an edited
    // record whose machine another program renumbered or added since. Left so, the record keeps
    // its machine.
    const bool machineChosen =
        !editing.nm || machineChanged(in.sbnm, in.equipmentNo, editing.shown.sbnm, editing.shown.equipmentNo);
    const bool machineKept = !machineChosen;
    const struct {
        const QString &text;
        QString label;
        RecordEntry entry;
    } checks[] = {{in.equipmentNo, QStringLiteral("设备编号"), RecordEntry::Equipment},
                  {in.sgnx, kind.typeLabel(), RecordEntry::Type},
                  {in.zrr, QStringLiteral("责任人"), RecordEntry::Person},
                  {in.sgyy, kind.causeLabel(), RecordEntry::Cause}};
    // The checks run in order — equipment, type, person, cause — and the first blank one refuses
    // the save and sets the focus.
    for (const auto &c : checks) {
        if (c.entry == RecordEntry::Equipment && machineKept)
            continue;
        if (c.text.trimmed().isEmpty()) {
            out.status = S::Refused;
            out.message = notEmptyMessage(c.label);
            out.focus = c.entry;
            return out;
        }
    }
    // The course is checked before the handling, so with both blank the message and the focus name
    // the course.
    if (in.sgjg.trimmed().isEmpty() || in.sgfx.trimmed().isEmpty()) {
        const bool course = in.sgjg.trimmed().isEmpty();
        out.status = S::Refused;
        out.message = course ? kind.courseEmpty() : notEmptyMessage(QStringLiteral("处理情况"));
        out.focus = course ? RecordEntry::Course : RecordEntry::Handling;
        return out;
    }
    // An amount too large to be held would be stored as 0 (or a figure no sum can take); one of
    // an edited record left as shown is neither checked again nor written.
    const QString amountLabels[] = {QStringLiteral("停机台时"), QStringLiteral("停机损失"), QStringLiteral("维修工时"),
                                    QStringLiteral("维修费用"), kind.lossLabel()};
    const auto &typed = in.amounts;
    const auto &shown = editing.shown.amounts;
    out.message = figureRefusal(editing.nm != 0,
                                {{typed.at(0), shown.at(0), amountLabels[0]},
                                 {typed.at(1), shown.at(1), amountLabels[1]},
                                 {typed.at(2), shown.at(2), amountLabels[2]},
                                 {typed.at(3), shown.at(3), amountLabels[3]},
                                 {typed.at(4), shown.at(4), amountLabels[4]}},
                                &out.amount);
    // A non-empty message refuses the save; out.amount then gives the index of the amount refused.
    if (!out.message.isEmpty()) {
        out.status = S::Refused;
        out.focus = RecordEntry::Amount;
        return out;
    }

    out.error = inTransaction(db, [&](const Transaction &t) -> DbError {
        DbError e;
        // The machine chosen in the box may have been deleted since the box listed it, and its
        // key given to another machine: it is the one the box showed while its number is.
        if (machineChosen && (e = machineStillThere(db, in.sbnm, in.equipmentNo))) {
            // Only a machine that is gone is reported as machineGone; other errors from the check
            // only fail the save.
            out.machineGone = e.isRowGone();
            return e;
        }
        if (editing.nm) {
            out.nm = editing.nm;
            // Conflicts with no error also end the work here, before any name list is touched.
            if ((e = applyRowEdit(db, recordEdit(kind, in, editing, amountLabels), &out.conflicts)) || !out.conflicts.isEmpty())
                return e;
        } else {
            // A new record takes the table's largest number plus one, or the kind's first number
            // when the table is empty.
            out.nm = sql::nextKey(t, kind.table, QStringLiteral("nm"), &e, kind.firstNumber);
        }
        // A name the user gave up for the stored one (否) is not the record's: it joins no list.
        const auto kept = [&](const char *column, const QString &name) {
            return !editing.read.givesUp(QLatin1String(column), name);
        };
        // Each append runs only while no earlier step has failed.
        if (!e && kept("sgnx", in.sgnx))
            out.newType = appendListName(t, kind.typeList, in.sgnx, &e);
        if (!e && kept("sgyy", in.sgyy))
            out.newCause = appendListName(t, kind.causeList, in.sgyy, &e);
        if (!e && kept("zrr", in.zrr))
            out.newPerson = appendPerson(t, in.zrr, &e);
        // An edit is complete at this point, its fields written by applyRowEdit; only a new record
        // goes on to the INSERT.
        if (e || editing.nm)
            return e;
        // The values follow the INSERT's column list: the seven fields, the five amounts as
        // numbers in amountColumns order, then nm — thirteen in all.
        QVariantList values{in.sbnm, in.fsrq, in.sgnx, in.zrr, in.sgyy, in.sgjg, in.sgfx};
        for (const QString &a : in.amounts)
            values << amountValue(a);
        values << out.nm;
        return sql::exec(db,
                         QStringLiteral("INSERT INTO %1 (sbnm, fsrq, sgnx, zrr, sgyy, sgjg, sgfx, tjts, tjss, wxgs, wxfy, sgss, nm) "
                                        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)")
                             .arg(kind.table),
                         values);
    });
    // An error outranks conflicts, and conflicts outrank success; refusals have already returned.
    out.status = out.error ? S::Failed : !out.conflicts.isEmpty() ? S::Conflict : S::Saved;
    return out;
}

DbError deleteRecord(const QSqlDatabase &db, const RecordKind &kind, const RecordRow &row)
{
    const RowKey key = recordRowKey(kind, row);
    const qint64 nm = row.nm;
    return inTransaction(db, [&]() -> DbError {
        DbError e;
        // The plan number is read through the row key, so it is the one stored now; an invalid
        // result means the record is gone or is no longer the one read.
        const QVariant stored =
            sql::scalar(db, QStringLiteral("SELECT jhnm FROM %1 WHERE ").arg(kind.table) + key.where(), key.binds(), &e);
        if (e)
            return e;
        if (!stored.isValid())
            return DbError::rowGone();
        // The record is removed before its plans, and an error here returns before the plans are
        // touched.
        if ((e = key.remove(db)))
            return e;
        // PlanChains receives the record number and its current plan number to remove the plans
        // made from the record.
        return PlanChains(db).recordDeleted(nm, stored.toLongLong());
    });
}

} // namespace tarvel
