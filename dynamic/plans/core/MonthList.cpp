/*
 * Lists a kind's months and forecasts for the window's combo and builds their entry texts. Before
 * a write, it checks that the listed month is still the newest and unchanged. Each entry keeps its
 * header dates as stored text, so beginOnNewestMonth can later compare them through
 * checkMonthAsRead.
 */
#include "plans/core/MonthList.h"

#include "core/Database.h"
#include "core/DateMath.h"
#include "core/Transaction.h"

#include <QSqlQuery>


using namespace qorva;

namespace tarvel {

namespace {

// leftJustified pads to the width but does not cut longer text.
QString padded(const QString &text, int width) { return text.leftJustified(width, QLatin1Char(' ')); }

// A date column as stored: a null text for Null.
QString storedText(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

QString monthEntryText(int year, int month)
{
    return QStringLiteral("%1年%2月").arg(year).arg(month);
}

QString dayEntryText(const QDate &date)
{
    // An invalid date gives an empty text, so a forecast with an unparsable date shows 15 blanks
    // in its place.
    if (!date.isValid())
        return {};
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

QString forecastEntryText(const QDate &start, const QDate &end, const QDate &made)
{
    return padded(dayEntryText(start), 15) + padded(dayEntryText(end), 15) + dayEntryText(made);
}

QList<PlanListEntry> readMonthList(const QSqlDatabase &db, const CareKind &kind, DbError *err)
{
    QList<PlanListEntry> out;
    // Months with the same date are ordered by higher jhbh first, so entry 0, the only changeable
    // one, is the newest header written.
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT jhbh,jhsj FROM %1 ORDER BY jhsj DESC,jhbh DESC").arg(kind.header),
                           {}, err);
    while (q.next()) {
        const QDate d = parseDate(q.value(1).toString());
        // A jhsj that does not parse still yields an entry, with empty text and the raw stored
        // date kept for the later check.
        out.append({d.isValid() ? monthEntryText(d.year(), d.month()) : QString(), q.value(0).toInt(),
                    {storedText(q.value(1))}});
    }
    return out;
}

bool isNewestMonth(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, DbError *err)
{
    return isNewestMonthIn(db, kind.header.toString(), jhbh, err);
}

DbError beginOnNewestMonth(const Transaction &t, const CareKind &kind, qint32 jhbh, const QStringList &dates)
{
    // A transaction that failed to start reports its own error before any month check.
    if (!t.ok())
        return t.error();
    return checkMonthAsRead(t.db(), kind.header, jhbh, dates);
}

DbError beginOnNewestMonth(const Transaction &t, const CareKind &kind, qint32 jhbh, const QStringList &dates,
                           const RowKey &row)
{
    if (!t.ok())
        return t.error();
    // The row check is handed to checkMonthAsRead as a callback on the transaction's connection;
    // checkMonthAsRead decides when to call it.
    return checkMonthAsRead(t.db(), kind.header, jhbh, dates, [&] { return row.stillThere(t.db()); });
}

QList<PlanListEntry> readForecastList(const QSqlDatabase &db, const ForecastKind &kind, DbError *err)
{
    QList<PlanListEntry> out;
    QSqlQuery q =
        sql::run(db, QStringLiteral("SELECT jhbh,jhsj,qssj,jssj FROM %1 ORDER BY jhsj DESC,jhbh DESC").arg(kind.header),
                 {}, err);
    while (q.next()) {
        out.append({forecastEntryText(parseDate(q.value(2).toString()), parseDate(q.value(3).toString()),
                                      parseDate(q.value(1).toString())),
                    q.value(0).toInt(),
                    {storedText(q.value(1)), storedText(q.value(2)), storedText(q.value(3))}});
    }
    return out;
}

} // namespace tarvel
