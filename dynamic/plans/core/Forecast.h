#pragma once
#include "plans/core/CareKind.h"
#include "plans/core/Generator.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

namespace tarvel {

// The refusal of a forecast whose start is after its end.
inline constexpr QStringView kForecastRangeRefusal = u"结束日期不能小于起始日期！";

// Makes a forecast of `kind` for the days `start` to `end` (Refused when start is after end), in
// one transaction: the header (number largest + 1, made `today`, start, end) and, for every
// definition row with a cycle above 0 and a last date, one row dated on the first due date on or
// after `start` when that is not after `end`, as long as its machine is in the ledger with a
// department. No definition or monthly plan changes.
GenerateResult generateForecast(const QSqlDatabase &db, const ForecastKind &kind, const QDate &start, const QDate &end,
                                const QDate &today);

// The date of the forecast row of one definition row (its cycle, unit and last date as stored),
// nullopt for none.
std::optional<QDate> forecastRowDate(const CareKind &kind, const QVariant &cycle, const QVariant &unit,
                                     const QVariant &lastDate, const QDate &start, const QDate &end);

// The statements, for the benchmark that replays them.
struct ForecastSql {
    QString header;      // binds: jhbh, made on, start, end
    QString definitions; // key, cycle, unit, last date of every definition row
    QString insertRow;   // binds: jhbh, due date, key
};
ForecastSql forecastSql(const ForecastKind &kind);

} // namespace tarvel
