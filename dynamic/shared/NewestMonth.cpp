/*
 * Decides whether a month header is still the one a window read and the newest of its kind.
 * checkMonthAsRead checks, in order: that dates were listed, that the header matches them through
 * headerKey, the caller's row check, and then the newest month.
 */
#include "shared/NewestMonth.h"

#include "core/Database.h"

#include <algorithm>

namespace tarvel {

bool isNewestMonthIn(const QSqlDatabase &db, const QString &header, qint32 jhbh, qorva::DbError *err)
{
    // The table name is spliced into the text. An empty table yields no value, so no month counts
    // as newest.
    const QVariant newest = qorva::sql::scalar(
        db, QStringLiteral("SELECT jhbh FROM %1 ORDER BY jhsj DESC,jhbh DESC LIMIT 1").arg(header), {}, err);
    return newest.isValid() && newest.toInt() == jhbh;
}

qorva::RowKey headerKey(QStringView header, qint32 jhbh, const QStringList &dates)
{
    static const char *const columns[] = {"jhsj", "qssj", "jssj"};
    qorva::RowKey key(header.toString(), QStringLiteral("jhbh=?"), {jhbh});
    // Only the first three dates are checked, in column order: a month that passes one date is
    // matched on jhsj alone.
    for (int i = 0; i < std::min<int>(int(dates.size()), 3); ++i)
        key.asRead(QLatin1String(columns[i]), dates.at(i).isNull() ? QVariant() : QVariant(dates.at(i)));
    return key;
}

qorva::DbError checkMonthAsRead(const QSqlDatabase &db, QStringView header, qint32 jhbh, const QStringList &dates,
                                const std::function<qorva::DbError()> &rowsAsRead)
{
    // A window that has listed no month has none to write into.
    if (dates.isEmpty())
        return qorva::DbError::rowGone();
    if (qorva::DbError e = headerKey(header, jhbh, dates).stillThere(db))
        return e;
    if (rowsAsRead) {
        if (qorva::DbError e = rowsAsRead())
            return e;
    }
    qorva::DbError err;
    // An engine error from the newest check is returned as it is; only a clean "not newest"
    // becomes the refusal, with code 0.
    if (!isNewestMonthIn(db, header.toString(), jhbh, &err) && !err)
        err = qorva::DbError{0, kOlderMonthRefusal};
    return err;
}

} // namespace tarvel
