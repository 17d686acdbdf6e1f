/*
 * Creates repair plans for the new-plan dialogs and turns each outcome into the text they show.
 * createRepairPlan rejects a blank sheet before touching the database, then runs every check and
 * write in one inTransaction call. The outcomes "sheet taken" and "record already planned" leave
 * the lambda without an error, so flags set inside it distinguish them afterwards. Only an error
 * makes the status Failed.
 */
#include "repairs/core/NewRepairPlan.h"

#include "core/Database.h"
#include "core/RowEdit.h"
#include "core/Transaction.h"
#include "repairs/core/Messages.h"
#include "repairs/core/RowSave.h"

using namespace qorva;

namespace tarvel {

// Created has no text. Failed falls through to unknownErrorText, which shows a rowGone error's
// text alone.
QString RepairPlanResult::message() const
{
    switch (status) {
    case Status::Created:
        return {};
    case Status::SheetEmpty:
        return kSheetEmpty;
    case Status::SheetTaken:
        return kSheetTaken;
    case Status::RecordPlanned:
        return kRecordPlannedMeanwhile;
    case Status::Failed:
        break;
    }
    return unknownErrorText(error);
}

RepairPlanResult createRepairPlan(const QSqlDatabase &db, const RepairPlanInput &in)
{
    using S = RepairPlanResult::Status;
    RepairPlanResult out;
    // Trimming makes a sheet of only blanks count as empty, but the untrimmed text is what gets
    // stored and compared.
    if (in.sheet.trimmed().isEmpty()) {
        out.status = S::SheetEmpty;
        return out;
    }
    const QString table = repairPlanTable(in.kind);
    // Empty when the origin names no accident or fault record; the record check and the jhnm
    // update are then skipped.
    const QString record = originRecordTable(in.origin);
    bool taken = false;
    bool planned = false;
    out.error = inTransaction(db, [&](const Transaction &t) -> DbError {
        DbError e;
        if ((e = machineStillThere(db, in.sbnm, in.equipmentNo)))
            return e;
        if (!record.isEmpty()) {
            // The record window read the record before the dialog opened: another program may
            // have deleted it (and given its number to another record) or made its plan since.
            const RowKey key = rowAsRead(record, QStringLiteral("nm"), in.origin,
                                         {{QStringLiteral("fsrq"), in.originDay}, {QStringLiteral("sbnm"), in.sbnm}});
            // rowAsRead matches nm together with fsrq and sbnm, so a record reusing the number on
            // another machine or day yields no row, and this turns into rowGone.
            const QVariant jhnm = sql::scalar(db, QStringLiteral("SELECT jhnm FROM %1 WHERE ").arg(record) + key.where(), key.binds(), &e);
            if (e)
                return e;
            if (!jhnm.isValid())
                return DbError::rowGone();
            planned = jhnm.toLongLong() != 0;
            // Leaves without writing anything; the flag, not an error, reports the outcome.
            if (planned)
                return e;
        }
        // COLLATE NOCASE makes sheets that differ only in letter case count as taken.
        taken = sql::scalar(db, QStringLiteral("SELECT 1 FROM %1 WHERE jhdbh = ? COLLATE NOCASE LIMIT 1").arg(table),
                            {in.sheet}, &e)
                    .isValid();
        if (e || taken)
            return e;
        out.jhdnm = nextRepairPlanNumber(t, in.kind, &e);
        if (e)
            return e;
        // An origin of 0 is written as Null in nynm.
        if ((e = sql::exec(db,
                           QStringLiteral("INSERT INTO %1 (jhdnm, jhnd, jhrq, jhdbh, sbnm, jhny, nynm) VALUES (?,?,?,?,?,?,?)")
                               .arg(table),
                           {out.jhdnm, in.period, in.date, in.sheet, in.sbnm, in.jhny,
                            in.origin ? QVariant(in.origin) : QVariant()})))
            return e;
        if (!record.isEmpty()
            && (e = sql::exec(db, QStringLiteral("UPDATE %1 SET jhnm = ? WHERE nm = ?").arg(record), {out.jhdnm, in.origin})))
            return e;
        return {};
    });
    // An error outranks both flags. Planned and taken are never both set, because planned returns
    // before the sheet is checked.
    if (out.error)
        out.status = S::Failed;
    else
        out.status = planned ? S::RecordPlanned : taken ? S::SheetTaken : S::Created;
    // A number drawn before a later failure is cleared, so only Created carries a plan number.
    if (out.status != S::Created)
        out.jhdnm = 0;
    return out;
}

} // namespace tarvel
