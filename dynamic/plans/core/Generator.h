#pragma once
#include "core/DbError.h"
#include "plans/core/CareKind.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tarvel {

enum class GenerateOutcome {
    Done,    // the month or forecast is written
    Refused, // its date is not accepted (the kind's message tells why); nothing written
    Failed,  // a database error (`error`); nothing written
};

struct GenerateResult {
    GenerateOutcome outcome = GenerateOutcome::Failed;
    qorva::DbError error;
    qint32 jhbh = 0; // the new month's or forecast's number
    QStringList dates; // its header's dates as written (PlanListEntry::dates)
    int rows = 0;    // rows written besides the header
    bool done() const { return outcome == GenerateOutcome::Done; }
};

// Makes the month `year`/`month` of `kind` in one transaction: a month that is not later than
// the kind's newest is refused (kind.laterMonthRefusal); otherwise the header (number largest + 1,
// date the month's last day, `remark`) and its rows: for the care kinds a plan row for every
// definition row due before the month's end, planned on today's day (CarePlan.h); for intactness
// and running hours the month record (MonthRecords.h). An error rolls everything back.
GenerateResult generateMonth(const QSqlDatabase &db, const CareKind &kind, int year, int month, const QString &remark,
                             const QDate &today);

// The statements of a new month header, for the benchmark that replays them.
struct MonthHeaderSql {
    QString newest; // the newest month's date
    QString insert; // (jhbh, jhsj, bz)
};
MonthHeaderSql monthHeaderSql(const CareKind &kind);

} // namespace tarvel
