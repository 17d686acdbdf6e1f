#include "lubrication/core/OilUse.h"

#include "core/Database.h"
#include "core/DateMath.h"
#include "core/Transaction.h"

#include <QSqlQuery>

using namespace qorva;

namespace tarvel {

QString oilUseFillSql(OilUseSource source)
{
    // The work table has exactly these eleven columns in this order, so the insert names none.
    const QString rows = source == OilUseSource::Foreseen ? QStringLiteral("rhjh_mx_yyyc") : QStringLiteral("rhjh_mx");
    const QString quantity = source == OilUseSource::Actual ? QStringLiteral("sjrhyl") : QStringLiteral("rhclde");
    const QString material = source == OilUseSource::Actual ? QStringLiteral("sjrhcl") : QStringLiteral("rhclnm");
    QString sql = QStringLiteral(
                      "INSERT INTO rhjh_yy_temp SELECT BASEDATA.EQUIPMENTNO AS sbbh, BASEDATA.EQUIPMENTNAME AS sbmc, "
                      "BASEDATA.MODEL AS sbxh, BASEDATA.PATTERN AS sbgg, rh_cldy.clnm AS clnm, rh_cldy.clbh AS clbh, "
                      "rh_cldy.clmc AS clmc, rh_cldy.clph AS clph, rh_cldy.dw AS dw, %1.%2 AS yl, rh_cldy.dj AS dj "
                      "FROM BASEDATA, %1, rh_cldy WHERE %1.sbnm=BASEDATA.EQUIPMENTID AND %1.%3=rh_cldy.clnm AND %1.jhbh=?")
                      .arg(rows, quantity, material);
    if (source == OilUseSource::Actual)
        sql += QStringLiteral(" AND rhjh_mx.jcqk='已实施'");
    return sql;
}

QString oilUseLinesSql()
{
    // Grouped on the lubricant's key alone: its code, name, grade, unit and price were copied from
    // its one row of rh_cldy, so they are the same in each of its rows and are taken from the
    // first of them afterwards.
    return QStringLiteral("SELECT g.clnm,t.clbh,t.clmc,t.clph,t.dw,g.jhyl,t.dj,t.dj*g.jhyl AS jhzj FROM "
                          "(SELECT clnm,sum(yl) AS jhyl,min(rowid) AS first FROM rhjh_yy_temp GROUP BY clnm) g "
                          "JOIN rhjh_yy_temp t ON t.rowid=g.first ORDER BY t.clbh,g.clnm,t.dj");
}

DbError fillOilUse(const QSqlDatabase &db, OilUseSource source, qint32 jhbh)
{
    return inTransaction(db, [&] {
        if (DbError e = sql::exec(db, QStringLiteral("DELETE FROM rhjh_yy_temp")))
            return e;
        return sql::exec(db, oilUseFillSql(source), {jhbh});
    });
}

QList<OilUseLine> readOilUseLines(const QSqlDatabase &db, DbError *err)
{
    QList<OilUseLine> out;
    QSqlQuery q = sql::run(db, oilUseLinesSql(), {}, err);
    while (q.next()) {
        OilUseLine l;
        l.clnm = q.value(0).toLongLong();
        l.clbh = q.value(1).toString();
        l.clmc = q.value(2).toString();
        l.clph = q.value(3).toString();
        l.dw = q.value(4).toString();
        l.quantity = q.value(5);
        l.price = q.value(6);
        l.cost = q.value(7);
        out << l;
    }
    return out;
}

QVariant readOilUseTotal(const QSqlDatabase &db, DbError *err)
{
    const QVariant v = sql::scalar(db, QStringLiteral("SELECT sum(dj*yl) AS total FROM rhjh_yy_temp"), {}, err);
    return v.isNull() ? QVariant() : v;
}

QList<OilUseRow> readOilUseRows(const QSqlDatabase &db, qint64 clnm, DbError *err)
{
    QList<OilUseRow> out;
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT sbbh,sbmc,sbxh,sbgg,yl FROM rhjh_yy_temp WHERE clnm=? ORDER BY sbbh"),
                           {clnm}, err);
    while (q.next())
        out << OilUseRow{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                         q.value(4)};
    return out;
}

DbError deleteOilUseForecast(const QSqlDatabase &db, const PlanListEntry &read)
{
    // The header by its number while its three dates are those listed, compared as stored.
    const RowKey header = headerKey(u"rhjh_ml_yyyc", read.jhbh, read.dates);
    return inTransaction(db, [&] {
        if (read.dates.size() < 3)
            return DbError::rowGone(); // not a forecast as the list reads them
        if (DbError e = header.remove(db))
            return e; // deleted meanwhile, its number maybe given to another
        return sql::exec(db, QStringLiteral("DELETE FROM rhjh_yy_temp"));
    });
}

} // namespace tarvel
