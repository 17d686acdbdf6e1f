#include "prints/PageMargins.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Transaction.h"

#include <QSqlQuery>

namespace qorva::ledger {

namespace {
// The largest margin a box of five characters can hold.
constexpr double kMaxMargin = 99999;
} // namespace

MarginTexts marginTexts(const QSqlDatabase &db, DbError *err)
{
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT \"Left\", \"Right\", \"Top\", \"Bottom\" FROM yebianju ORDER BY rowid LIMIT 1"),
                           {}, err);
    if (!q.next())
        return {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("24"), QStringLiteral("24")};
    MarginTexts out;
    for (int i = 0; i < 4; ++i)
        out[i] = q.value(i).isNull() ? QString() : QString::number(q.value(i).toDouble(), 'g', 15);
    return out;
}

DbError saveMargins(const QSqlDatabase &db, const MarginTexts &texts)
{
    QVariantList values;
    for (const QString &t : texts) {
        if (t.trimmed().isEmpty()) {
            values << 0.0;
            continue;
        }
        const std::optional<double> mm = num::parseNumber(t, 0, kMaxMargin);
        if (!mm)
            return DbError::make(1, kMarginNotNumber);
        values << *mm;
    }
    return inTransaction(db, [&]() -> DbError {
        DbError e;
        const bool hasRow = sql::scalar(db, QStringLiteral("SELECT 1 FROM yebianju LIMIT 1"), {}, &e).isValid();
        if (e)
            return e;
        if (hasRow)
            return sql::exec(db,
                             QStringLiteral("UPDATE yebianju SET \"Left\"=?, \"Right\"=?, \"Top\"=?, \"Bottom\"=? "
                                            "WHERE rowid=(SELECT MIN(rowid) FROM yebianju)"),
                             values);
        return sql::exec(db, QStringLiteral("INSERT INTO yebianju (\"Left\", \"Right\", \"Top\", \"Bottom\") VALUES (?,?,?,?)"),
                         values);
    });
}

} // namespace qorva::ledger
