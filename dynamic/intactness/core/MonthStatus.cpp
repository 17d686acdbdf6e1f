/*
 * Edits one intactness month, made of a whqk_mx row per machine and whqk_qk item rows per machine,
 * and reads its lists and totals. Every write goes through onNewestMonth: it opens one
 * transaction, checks through checkMonthAsRead that the month is still as listed, then checks that
 * the given row and machine still match, and only then runs the work. Field edits go through
 * RowEdit::applyChecked, whose conflicts are handed back to the caller. extractItems copies item
 * rows from wh_xmdy, and autoCalc turns their tally and the month row's criteria into the verdict
 * wh.
 */
#include "intactness/core/MonthStatus.h"

#include "core/Database.h"
#include "core/RowEdit.h"
#include "core/Transaction.h"
#include "definitions/core/EffectiveItems.h"
#include "definitions/core/ItemEditor.h"
#include "plans/core/CareKind.h"
#include "plans/core/HoursIndicators.h"
#include "plans/core/MonthList.h"
#include "plans/core/PlanRows.h"
#include "shared/PlanAdd.h"

#include <QSqlQuery>

using namespace qorva;

namespace tarvel {

namespace {

// Gives the Whqk care kind; its header is the month table that onNewestMonth checks.
const CareKind &months() { return careKind(Care::Whqk); }

// Every change of a month runs in `work` inside one transaction on the newest month, the month as
// the window listed it (`dates`). A change that reaches a row by its key checks first that the row
// is still the one read (`row`), and a change for a machine that the machine is still the one
// listed (`machine`): a month, row or machine gone is told before an older month.
template <typename Work>
DbError onNewestMonth(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates, Work &&work,
                      const RowKey *row = nullptr, const MachineRow *machine = nullptr)
{
    return inTransaction(db, [&]() -> DbError {
        if (DbError e = checkMonthAsRead(db, months().header, jhbh, dates, [&]() -> DbError {
                if (row) {
                    if (DbError e = row->stillThere(db))
                        return e;
                }
                return machine ? machineAsListed(db, *machine) : DbError{};
            }))
            return e;
        return work();
    });
}

// Fills only the internal number and the listed equipment number; the third member stays default.
MachineRow machineOf(const MonthRowRead &r) { return MachineRow{r.sbnm, r.sbbh, {}}; }

// The column order is fixed (zxs, fxs, if_choose, zxs1, fs, if_choose1), matching both SELECT
// lists that feed it. Any nonzero flag reads as true.
Criteria criteriaFrom(const QSqlQuery &q)
{
    Criteria c;
    c.zxs = q.value(0).toDouble();
    c.fxs = q.value(1).toDouble();
    c.ifChoose = q.value(2).toInt() != 0;
    c.zxs1 = q.value(3).toDouble();
    c.fs = q.value(4).toDouble();
    c.ifChoose1 = q.value(5).toInt() != 0;
    return c;
}

// A missing row gives default-built Criteria, and an error is left in `err`.
Criteria readCriteria(const QSqlDatabase &db, const QString &sql, const QVariantList &binds, DbError *err)
{
    QSqlQuery q = sql::run(db, sql, binds, err);
    return q.next() ? criteriaFrom(q) : Criteria{};
}

} // namespace

const QStringList &monthTabCaptions()
{
    static const QStringList captions{QStringLiteral("完  好"), QStringLiteral("不完好(带病运转)"),
                                      QStringLiteral("不完好(停机待修)")};
    return captions;
}

// Joins each month row to BASEDATA for the machine's current number, name, model and pattern, so
// rows without a BASEDATA machine are left out. The tab chooses wh, and only for '否' also zt, so
// the intact tab lists every intact row whatever its zt. Rows are sorted by the current equipment
// number.
SqlStatement monthRowsSelect(qint32 jhbh, const QString &tabCaption)
{
    SqlStatement s{QStringLiteral("SELECT whqk_mx.main_id,whqk_mx.jhbh,whqk_mx.sbnm,BASEDATA.EQUIPMENTNO AS sbbh,"
                                  "BASEDATA.EQUIPMENTNAME AS sbmc,BASEDATA.MODEL AS sbxh,BASEDATA.PATTERN AS sbgg,"
                                  "whqk_mx.sybm AS sybm,whqk_mx.wh AS wh,whqk_mx.zt AS zt,whqk_mx.bz AS bz "
                                  "FROM BASEDATA,whqk_mx WHERE whqk_mx.jhbh=? AND whqk_mx.sbnm=BASEDATA.EQUIPMENTID"),
                   {jhbh}};
    const IntactnessState state = intactnessStateOfTab(tabCaption);
    s.append(QStringLiteral(" AND whqk_mx.wh=?"), {state.wh});
    if (state.wh == QStringLiteral("否"))
        s.append(QStringLiteral(" AND whqk_mx.zt=?"), {state.zt});
    s.append(QStringLiteral(" ORDER BY BASEDATA.EQUIPMENTNO"));
    return s;
}

// count(*) always returns one row; coalesce keeps intact at 0 when the month has no rows.
MonthTotals readMonthTotals(const QSqlDatabase &db, qint32 jhbh, DbError *err)
{
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT count(*),coalesce(sum(wh='是'),0) FROM whqk_mx WHERE jhbh=?"),
                           {jhbh}, err);
    MonthTotals t;
    if (q.next()) {
        t.all = q.value(0).toInt();
        t.intact = q.value(1).toInt();
    }
    return t;
}

// Gives empty text for a month without machines. Otherwise the rate is computed in double, so 6 of
// 7 shows as "85.71%".
QString intactRateText(const MonthTotals &t)
{
    if (t.all == 0)
        return {};
    return QString::number(100.0 * t.intact / t.all, 'f', 2) + QLatin1Char('%');
}

// The month header is removed only after onNewestMonth confirms the month is still as listed.
DbError deleteIntactnessMonth(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates)
{
    const RowKey header = headerKey(months().header, jhbh, dates);
    return onNewestMonth(db, jhbh, dates, [&] { return header.remove(db); });
}

// The row is looked up by month and machine, with main_id attached as read alongside that lookup.
RowKey monthMachineKey(qint32 jhbh, qint32 sbnm, qint32 mainId)
{
    RowKey key(QStringLiteral("whqk_mx"), QStringLiteral("jhbh=? AND sbnm=?"), {jhbh, sbnm});
    key.asRead(QStringLiteral("main_id"), mainId);
    return key;
}

DbError removeMonthMachine(const QSqlDatabase &db, const MonthRowRead &m)
{
    const RowKey row = monthMachineKey(m.jhbh, m.sbnm, m.mainId);
    const MachineRow machine = machineOf(m);
    return onNewestMonth(
        db, m.jhbh, m.dates,
        [&] {
            // The machine row is removed first; its whqk_qk items are deleted only if that
            // succeeded, and both happen in the same transaction.
            DbError e = row.remove(db);
            if (!e)
                e = sql::exec(db, QStringLiteral("DELETE FROM whqk_qk WHERE jhbh=? AND sbnm=?"), {m.jhbh, m.sbnm});
            return e;
        },
        &row, &machine);
}

DbError saveMachineVerdict(const QSqlDatabase &db, const MonthRowRead &m, const RowSnapshot &read,
                           const MachineVerdict &v, QList<FieldConflict> *conflicts)
{
    // `conflicts` must not be null. It is cleared first, so a failed check leaves no stale
    // conflicts.
    conflicts->clear();
    const RowKey row = monthMachineKey(m.jhbh, m.sbnm, m.mainId);
    const MachineRow machine = machineOf(m);
    RowEdit edit(row, read);
    // A choice the user made is the user's even at the value shown: compared with the table, so
    // another program's verdict or state is asked about, not kept without a word.
    if (v.whChosen)
        edit.changed(QStringLiteral("wh"), QStringLiteral("是否完好"), v.wh);
    if (v.ztChosen)
        edit.changed(QStringLiteral("zt"), QStringLiteral("不完好状态"), v.zt);
    // bz always goes into the edit, whereas wh and zt only enter when chosen.
    edit.field(QStringLiteral("bz"), QStringLiteral("情况说明"), asText(v.bz));
    return onNewestMonth(
        db, m.jhbh, m.dates,
        [&] {
            const RowEdit::Result r = edit.applyChecked(db);
            *conflicts = r.conflicts;
            return r.error;
        },
        &row, &machine);
}

SqlStatement itemRowsSelect(qint32 jhbh, qint32 sbnm)
{
    // Lists one machine's items in the month, ordered by item number.
    return {QStringLiteral("SELECT main_id,xmbh,xmmc,whbz,zx,wh,fs,bz FROM whqk_qk WHERE jhbh=? AND sbnm=? ORDER BY xmbh"),
            {jhbh, sbnm}};
}

Criteria readMonthCriteria(const QSqlDatabase &db, qint32 jhbh, qint32 sbnm, DbError *err)
{
    return readCriteria(db,
                        QStringLiteral("SELECT zxs,fxs,if_choose,zxs1,fs,if_choose1 FROM whqk_mx WHERE jhbh=? AND sbnm=?"),
                        {jhbh, sbnm}, err);
}

// items counts every item row. mainFailed counts rows with zx '是' and wh '否', auxFailed counts
// rows with zx '否' and wh '否', and scoreSum sums fs. A machine without items gives 0 for all four.
ItemTally readItemTally(const QSqlDatabase &db, qint32 jhbh, qint32 sbnm, DbError *err)
{
    QSqlQuery q = sql::run(db,
                           QStringLiteral("SELECT count(*),coalesce(sum(zx='是' AND wh='否'),0),"
                                          "coalesce(sum(zx='否' AND wh='否'),0),coalesce(sum(fs),0) "
                                          "FROM whqk_qk WHERE jhbh=? AND sbnm=?"),
                           {jhbh, sbnm}, err);
    ItemTally t;
    if (q.next()) {
        t.items = q.value(0).toInt();
        t.mainFailed = q.value(1).toInt();
        t.auxFailed = q.value(2).toInt();
        t.scoreSum = q.value(3).toDouble();
    }
    return t;
}

// Items come from the wh_xmdy rows of the machine's effective source: its own definitions (by
// sbnm) or those of its category code (by nbbh). With no source, noDefinition is set and nothing
// is written.
ExtractResult extractItems(const QSqlDatabase &db, const MonthRowRead &m)
{
    ExtractResult r;
    const qint32 jhbh = m.jhbh;
    const qint32 sbnm = m.sbnm;
    const MachineRow machine = machineOf(m);
    const EffectiveSource owner = effectiveSource(db, QStringLiteral("wh_xmdy"), sbnm, m.sbbh.trimmed(), &r.error);
    if (r.error)
        return r;
    if (owner.kind == EffectiveSource::None) {
        r.noDefinition = true;
        return r;
    }
    const bool own = owner.kind == EffectiveSource::Own;
    const QString ownerTerm = own ? QStringLiteral("sbnm=?") : QStringLiteral("nbbh=?");
    const QVariant ownerKey = own ? QVariant(sbnm) : QVariant(owner.code);
    // No item is written for a machine another program took out of the month.
    const RowKey row = monthMachineKey(jhbh, sbnm, m.mainId);
    r.error = onNewestMonth(db, jhbh, m.dates, [&] {
        DbError e;
        // An owner without a criteria row has its criteria at 0 / No.
        const Criteria c =
            readCriteria(db, QStringLiteral("SELECT zxs,fxs,if_choose,zxs1,fs,if_choose1 FROM wh_bz WHERE %1").arg(ownerTerm),
                         {ownerKey}, &e);
        if (e)
            return e;
        // Every item starts intact ('是') with an empty remark and a score of fs, or 0. Items the
        // machine already has in whqk_qk are skipped, so a repeated extraction adds only new ones.
        // The IS NOT NULL filter matters because NOT IN against a list holding a NULL matches
        // nothing.
        QSqlQuery q = sql::run(db,
                               QStringLiteral("INSERT INTO whqk_qk (jhbh,sbnm,xmbh,xmmc,whbz,zx,wh,fs,bz) "
                                              "SELECT ?,?,xmbh,xmmc,whbz,zx,'是',coalesce(fs,0),'' FROM wh_xmdy WHERE %1 "
                                              "AND xmbh NOT IN (SELECT xmbh FROM whqk_qk WHERE jhbh=? AND sbnm=? "
                                              "AND xmbh IS NOT NULL) ORDER BY xmbh")
                                   .arg(ownerTerm),
                               {jhbh, sbnm, ownerKey, jhbh, sbnm}, &e);
        if (e)
            return e;
        // Counts only the rows this INSERT wrote.
        r.added = sql::affected(q);
        // The month row takes the owner's criteria, with zxs1 and fs rounded to whole numbers, in
        // the same transaction as the items.
        return row.update(db, QStringLiteral("zxs=?,fxs=?,if_choose=?,zxs1=?,fs=?,if_choose1=?"),
                          {c.zxs, c.fxs, c.ifChoose ? 1 : 0, roundToWhole(c.zxs1), roundToWhole(c.fs), c.ifChoose1 ? 1 : 0});
    }, &row, &machine);
    // On any error, no item is reported as added.
    if (r.error)
        r.added = 0;
    return r;
}

DbError deleteItems(const QSqlDatabase &db, const MonthRowRead &m)
{
    const RowKey row = monthMachineKey(m.jhbh, m.sbnm, m.mainId);
    const MachineRow machine = machineOf(m);
    return onNewestMonth(
        db, m.jhbh, m.dates,
        [&] {
            // Removes the machine's items and zeroes its six criteria columns, so autoCalc finds
            // no items afterwards.
            DbError e = sql::exec(db, QStringLiteral("DELETE FROM whqk_qk WHERE jhbh=? AND sbnm=?"), {m.jhbh, m.sbnm});
            if (!e)
                e = row.update(db, QStringLiteral("zxs=0,fxs=0,if_choose=0,zxs1=0,fs=0,if_choose1=0"), {});
            return e;
        },
        &row, &machine);
}

DbError saveItemResult(const QSqlDatabase &db, const MonthRowRead &month, const ItemRead &item, const RowSnapshot &read,
                       const ItemResult &r, QList<FieldConflict> *conflicts)
{
    conflicts->clear();
    const qint32 jhbh = month.jhbh;
    const MachineRow machine = machineOf(month);
    // The item row is found by main_id within the month, and its sbnm and xmbh are attached as
    // read.
    RowKey key(QStringLiteral("whqk_qk"), QStringLiteral("main_id=? AND jhbh=?"), {item.mainId, jhbh});
    key.asRead(QStringLiteral("sbnm"), item.sbnm).asRead(QStringLiteral("xmbh"), item.xmbh);
    RowEdit edit(key, read);
    // wh is written only when chosen, whereas bz and fs are always passed.
    if (r.whChosen)
        edit.field(QStringLiteral("wh"), QStringLiteral("是否完好"), r.wh);
    edit.field(QStringLiteral("bz"), QStringLiteral("备注"), asText(r.bz)).field(QStringLiteral("fs"), QStringLiteral("分数"), r.fs);
    return onNewestMonth(
        db, jhbh, month.dates,
        [&] {
            const RowEdit::Result w = edit.applyChecked(db);
            *conflicts = w.conflicts;
            return w.error;
        },
        &key, &machine);
}

// The text is trimmed before parsing, and the parsed number is then rounded with roundToWhole.
double scoreFromText(const QString &text) { return roundToWhole(numberFromText(text.trimmed(), true).toDouble()); }

// The tally and criteria are read before the transaction, and only wh is written. r.intact stays
// empty when there are no items, when intactVerdict gives no answer, or when the write fails.
CalcResult autoCalc(const QSqlDatabase &db, const MonthRowRead &m)
{
    CalcResult r;
    const qint32 jhbh = m.jhbh;
    const qint32 sbnm = m.sbnm;
    const MachineRow machine = machineOf(m);
    const ItemTally tally = readItemTally(db, jhbh, sbnm, &r.error);
    if (r.error || tally.items == 0)
        return r; // without items both methods count as off
    const Criteria criteria = readMonthCriteria(db, jhbh, sbnm, &r.error);
    if (r.error)
        return r;
    const std::optional<bool> intact = intactVerdict(tally, criteria);
    if (!intact)
        return r;
    const RowKey row = monthMachineKey(jhbh, sbnm, m.mainId);
    r.error = onNewestMonth(
        db, jhbh, m.dates,
        [&] { return row.update(db, QStringLiteral("wh=?"), {*intact ? QStringLiteral("是") : QStringLiteral("否")}); },
        &row, &machine);
    if (!r.error)
        r.intact = intact;
    return r;
}

QStringList printDepartments(const QSqlDatabase &db, qint32 jhbh, const QString &wh, DbError *err)
{
    // Lists the departments of the month's rows with the given wh.
    return readRowDepartments(db, u"whqk_mx", jhbh, u"wh", wh, false, err);
}

} // namespace tarvel
