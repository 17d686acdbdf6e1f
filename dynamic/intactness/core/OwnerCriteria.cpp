/*
 * Reads and writes a definition owner's criteria row in wh_bz, reached by sbnm for a machine or
 * nbbh for a category, and sets one criterion across many machines. readOwnerCriteria captures the
 * row, rowid included, as a RowSnapshot. writeOwnerCriteria then uses that snapshot through RowKey
 * and RowEdit to write only the changed or touched criteria, and to notice a row that was deleted
 * or made again. Both writes run in inTransaction. Small helpers turn tags and typed text into
 * criteria.
 */
#include "intactness/core/OwnerCriteria.h"

#include "core/Database.h"
#include "core/Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace qorva;

namespace tarvel {

namespace {

// The WHERE term and the value bound to its placeholder.
struct SqlKey {
    QString term;
    QVariant value;
};

// "sbnm=?" or "nbbh=?" with its value.
SqlKey ownerKey(const ItemOwner &o)
{
    // Any kind other than Machine yields the nbbh key, so callers check the kind first.
    if (o.kind == ItemOwner::Machine)
        return {QStringLiteral("sbnm=?"), o.sbnm};
    return {QStringLiteral("nbbh=?"), o.nbbh};
}

} // namespace

Criteria readOwnerCriteria(const QSqlDatabase &db, const ItemOwner &owner, bool *found, DbError *err, RowSnapshot *read)
{
    // The outputs are reset first, so a None owner or a missing row reports no row and an absent
    // snapshot.
    if (found)
        *found = false;
    if (read) {
        read->clear();
        read->setAbsent(true);
    }
    if (owner.kind != ItemOwner::Machine && owner.kind != ItemOwner::Category)
        return {};
    const SqlKey key = ownerKey(owner);
    // rowid last: it tells the row read from one another program made after deleting it
    QSqlQuery q = sql::run(
        db, QStringLiteral("SELECT zxs,fxs,if_choose,zxs1,fs,if_choose1,rowid FROM wh_bz WHERE %1").arg(key.term),
        {key.value}, err);
    Criteria c;
    if (q.next()) {
        // A Null threshold reads as 0, and any nonzero switch value counts as ticked.
        c = Criteria{q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toInt() != 0,
                     q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toInt() != 0};
        if (found)
            *found = true;
        if (read)
            *read = RowSnapshot(q.record());
    }
    return c;
}

DbError writeOwnerCriteria(const QSqlDatabase &db, const ItemOwner &owner, const RowSnapshot &read, const Criteria &c,
                           const CriteriaTouched &touched, QList<FieldConflict> *conflicts)
{
    // `conflicts` is dereferenced without a check and must not be null; it is emptied even when
    // nothing is written.
    conflicts->clear();
    if (owner.kind != ItemOwner::Machine && owner.kind != ItemOwner::Category)
        return {};
    const SqlKey key = ownerKey(owner);
    RowKey row(QStringLiteral("wh_bz"), key.term, {key.value});
    // A rowid is present only when a row was read. With an absent snapshot the key is the owner
    // column alone.
    if (read.contains(QStringLiteral("rowid")))
        row.asRead(QStringLiteral("rowid"), read.value(QStringLiteral("rowid")));
    RowEdit edit(row, read);
    // A criterion read Null shows as 0: left at 0 it is not the user's change, typed it is. A
    // switch shows ticked for any value but 0: left as shown it is not the user's change either.
    const auto field = [&](const char *column, const char *caption, const QVariant &value, bool typed) {
        const QVariant was = read.value(QLatin1String(column));
        if (typed || !sameValue(value, was.isNull() ? QVariant(0) : was))
            edit.field(QLatin1String(column), QString::fromUtf8(caption), value);
    };
    const auto yesNo = [&](const char *column, const char *caption, bool ticked, bool clicked) {
        // A Null or 0 switch counts as unticked; the column is written as 1 or 0.
        if (clicked || ticked != (read.value(QLatin1String(column)).toInt() != 0))
            edit.field(QLatin1String(column), QString::fromUtf8(caption), ticked ? 1 : 0);
    };
    yesNo("if_choose", "不完好标准1", c.ifChoose, touched.ifChoose);
    field("zxs", "标准1主项不合格数", c.zxs, touched.zxs);
    field("fxs", "标准1辅项不合格数", c.fxs, touched.fxs);
    yesNo("if_choose1", "不完好标准2", c.ifChoose1, touched.ifChoose1);
    field("zxs1", "标准2主项不合格数", c.zxs1, touched.zxs1);
    field("fs", "标准2总分", c.fs, touched.fs);
    return inTransaction(db, [&]() -> DbError {
        if (owner.kind == ItemOwner::Machine) {
            if (DbError e = machineStillThere(db, owner.sbnm, owner.no))
                return e;
        }
        if (read.absent()) {
            // An owner without its criteria row (older data) gets one, so what the user typed is
            // kept; a row another program made meanwhile is edited like a row read empty.
            const DbError there = row.stillThere(db);
            // The owner column is the term before '=': "sbnm=?" gives sbnm. The new row holds all
            // six criteria, not just the ones touched.
            if (there.isRowGone()) {
                const QString column = key.term.left(key.term.indexOf(QLatin1Char('=')));
                return sql::exec(db,
                                 QStringLiteral("INSERT INTO wh_bz (zxs,fxs,if_choose,zxs1,fs,if_choose1,%1) VALUES (?,?,?,?,?,?,?)").arg(column),
                                 {c.zxs, c.fxs, c.ifChoose ? 1 : 0, c.zxs1, c.fs, c.ifChoose1 ? 1 : 0, key.value});
            }
            // Any other error aborts the write. A row that has appeared since the read falls
            // through and is edited like one read empty.
            if (there)
                return there;
        }
        // A row read is told gone also when nothing was to write.
        const RowEdit::Result r = read.absent() ? edit.apply(db) : edit.applyChecked(db);
        *conflicts = r.conflicts;
        return r.error;
    });
}

// Surrounding spaces are trimmed before the number is parsed.
double criterionFromText(const QString &text) { return numberFromText(text.trimmed(), false).toDouble(); }

std::optional<Criterion> criterionOfTag(const QString &tag)
{
    if (tag == QLatin1String("zxs"))
        return Criterion::Zxs;
    if (tag == QLatin1String("fxs"))
        return Criterion::Fxs;
    if (tag == QLatin1String("zxs1"))
        return Criterion::Zxs1;
    if (tag == QLatin1String("fs"))
        return Criterion::Fs;
    return std::nullopt;
}

QString emptyCriterionRefusal(Criterion c)
{
    // Only the two method-1 thresholds refuse an empty box; Zxs1 and Fs return an empty string,
    // meaning no refusal.
    switch (c) {
    case Criterion::Zxs:
        return QStringLiteral("请输入主项不合格数！");
    case Criterion::Fxs:
        return QStringLiteral("请输入辅项不合格数！");
    default:
        break;
    }
    return {};
}

DbError setMachinesCriterion(const QSqlDatabase &db, Criterion c, double value, const MachineRows &machines,
                             QList<qint64> *gone)
{
    // Indexed by the enum's value, so this list must stay in the order Zxs, Fxs, Zxs1, Fs.
    static const char *const columns[] = {"zxs", "fxs", "zxs1", "fs"};
    const bool method1 = c == Criterion::Zxs || c == Criterion::Fxs;
    // Example: Fs gives "UPDATE wh_bz SET fs=?,if_choose1=1 WHERE sbnm=?", which sets the value
    // and turns its method on.
    const QString statement = QStringLiteral("UPDATE wh_bz SET %1=?,%2=1 WHERE sbnm=?")
                                  .arg(QLatin1String(columns[int(c)]),
                                       method1 ? QStringLiteral("if_choose") : QStringLiteral("if_choose1"));
    return inTransaction(db, [&]() -> DbError {
        DbError err;
        const MachineRows left = machinesToWrite(db, machines, gone, &err);
        // A failure while checking the listed machines ends the whole transaction before any
        // update.
        if (err)
            return err;
        for (const MachineRow &m : left) {
            // A machine without a criteria row matches no row here and is passed over; the first
            // failing update ends the loop with its error.
            if (DbError e = sql::exec(db, statement, {value, m.id}))
                return e;
        }
        return {};
    });
}

} // namespace tarvel
