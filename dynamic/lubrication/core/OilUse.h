#pragma once
#include "core/DbError.h"
#include "plans/core/MonthList.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace tarvel {

// Oil use: how much of each lubricant a monthly plan needs (its planned lubricant and quota of
// every row), used (the actual lubricant and quantity of its executed rows), or an oil-use
// forecast foresees, and what it costs at the planned unit price. The rows behind a view sit in
// the connection's work table rhjh_yy_temp, which every choice of a plan or forecast empties and
// fills again; the views, their detail window and the print read it.
enum class OilUseSource { Planned, Actual, Foreseen };

// The statement that fills the work table with the rows of plan or forecast `?`.
QString oilUseFillSql(OilUseSource source);
// The lines of a view: one per lubricant and price, with the summed quantity (jhyl) and its cost
// (jhzj = price × quantity), in code order. Columns clnm, clbh, clmc, clph, dw, jhyl, dj, jhzj.
QString oilUseLinesSql();

// Empties the work table and fills it with the rows of `jhbh`, in one transaction. Rows whose
// machine or lubricant is gone are left out.
qorva::DbError fillOilUse(const QSqlDatabase &db, OilUseSource source, qint32 jhbh);

struct OilUseLine {
    qint64 clnm = 0;
    QString clbh, clmc, clph, dw;
    QVariant quantity; // jhyl
    QVariant price;    // dj; Null where the lubricant has none
    QVariant cost;     // jhzj; Null with the price
};
QList<OilUseLine> readOilUseLines(const QSqlDatabase &db, qorva::DbError *err = nullptr);
// The total cost of the rows (Null when no row has a price).
QVariant readOilUseTotal(const QSqlDatabase &db, qorva::DbError *err = nullptr);

// The rows behind one line: one per plan or forecast row of lubricant `clnm`, by equipment number.
struct OilUseRow {
    QString sbbh, sbmc, sbxh, sbgg;
    QVariant quantity; // yl
};
QList<OilUseRow> readOilUseRows(const QSqlDatabase &db, qint64 clnm, qorva::DbError *err = nullptr);

// Deletes the oil-use forecast the window lists as `read` (its rows go with it) and empties the
// work table, in one transaction. The number names the forecast only while its three dates are
// still those read (`read.dates`, compared as stored): a new forecast takes the number of the
// newest one once that is deleted. A forecast no longer there is DbError::rowGone(), nothing
// deleted.
qorva::DbError deleteOilUseForecast(const QSqlDatabase &db, const PlanListEntry &read);

} // namespace tarvel
