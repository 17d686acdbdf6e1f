#pragma once
#include "core/DbError.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace qorva::ledger {

// The two annual returns of the main production equipment, kept per year as editable rows copied
// from a template: the repair return (maintain, with machine counts and the intactness rate) and
// the accident return (incident). One description per return; the rules below serve both.
struct AnnualReturn {
    QString table;      // maintain, incident
    QString moban;      // its template table
    QString codeColumn; // myno, incidentno: the rows' order
    QStringList columns; // the columns but niandu, in grid order
    QStringList captions;
    QStringList numberColumns; // the columns that take digits and a point only
    QString heading;    // "机械工业主要生产设备维修情况"
    bool counts = false; // the machine counts and the intactness rate

    QString templateHeading() const { return heading + QStringLiteral("全年报表模板"); }
    QString yearTitle(const QString &year) const { return heading + year + QStringLiteral("年度全年报表"); }
};
const AnnualReturn &repairReturn();
const AnnualReturn &accidentReturn();

// The years that have a return, in year order.
QStringList returnYears(const QSqlDatabase &db, const AnnualReturn &r, DbError *err = nullptr);
qint64 yearRowCount(const QSqlDatabase &db, const AnnualReturn &r, const QString &year, DbError *err = nullptr);
// A year without rows gets a copy of every template row; a year with rows is left as it is.
DbError writeYear(const QSqlDatabase &db, const AnnualReturn &r, const QString &year);
DbError deleteYear(const QSqlDatabase &db, const AnnualReturn &r, const QString &year);

// The machines in use counted for a line code of the repair return; 0 for a code the counting
// table does not know. One query per code.
qint64 equipment_amount(const QSqlDatabase &db, const QString &ssname, DbError *err = nullptr);
// The counts of every code of the counting table from one reading of the ledger.
QHash<QString, qint64> equipmentAmounts(const QSqlDatabase &db, DbError *err = nullptr);
// "统计设备台座": every row of the year whose code counts more than 0 machines takes that count.
DbError countMachines(const QSqlDatabase &db, const QString &year);
// "统计完好率(%)": rate = 100 × good / number (2 places) for the rows of the year with a number
// and a count of good machines.
DbError computeRates(const QSqlDatabase &db, const QString &year);
double intactnessRate(double good, double number);

} // namespace qorva::ledger
