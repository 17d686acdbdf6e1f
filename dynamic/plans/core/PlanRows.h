#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "plans/core/CareKind.h"
#include "shared/MachineRows.h"

#include <QDate>

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <span>

namespace tarvel {

// What the plan, execution and forecast windows read of a month's or forecast's rows: its
// machines, the labels of one machine and the grid of one machine's rows. The rows table is
// named `r` in every statement; the names come from the kinds' descriptors, values are bound.

// A grid column: its caption, the SQL expression of its value (over `r` and the tables a
// RowSource joins) and whether the value is a date, shown "yyyy-MM-dd".
struct GridColumn {
    QStringView caption;
    QStringView expr;
    bool date = false;
};

// The order of a grid whose rows are in the order of their machines' numbers (with a join of
// BASEDATA): the number index gives it when only the keys are read.
inline constexpr QStringView kByMachineNumber = u"+BASEDATA.EQUIPMENTNO";

// Where a grid's rows come from.
struct RowSource {
    QStringView rows;   // "djjh_mx", "djjh_mx_yc", ...
    QStringView point;  // the point number the rows are ordered by ("jcdbh")
    QStringView status; // "jcqk"; empty for forecasts
    QStringView join;   // further tables of the columns, e.g. " JOIN rh_cldy ON rh_cldy.clnm=r.rhclnm"
    QStringView order = {}; // the order of a whole month's rows (readMonthRows); empty: by point
};

// A row of a grid: its key, point number and status (empty for forecasts), and the cells of the
// grid's columns.
struct PlanGridRow {
    qint32 mainId = -1;
    QString point;
    QString status;
    QVariantList cells;
};
using PlanGridRows = QList<PlanGridRow>;

// The machines that have rows in `jhbh` (in `status` when one is given), in number order: their
// keys alone, the machine lists read number and name as they show them.
MachineRows readPlanMachines(const QSqlDatabase &db, QStringView rows, qint32 jhbh, QStringView statusColumn = {},
                             const QString &status = {}, qorva::DbError *err = nullptr);

// Model, pattern and department of a machine as the lists show them beside the grid: the
// department recorded in a row of the machine in any month (the first the database returns).
// Empty when the machine has no row.
struct MachineLabels {
    QString model;
    QString pattern;
    QString department;
};
MachineLabels readMachineLabels(const QSqlDatabase &db, QStringView rows, qint32 sbnm, qorva::DbError *err = nullptr);

// A machine as the day and result dialogs head it: number, name, model, pattern and its current
// department's own name.
struct MachineHeading {
    QString no;
    QString name;
    QString model;
    QString pattern;
    QString department;
};
MachineHeading readMachineHeading(const QSqlDatabase &db, qint32 sbnm, qorva::DbError *err = nullptr);

// The rows of machine `sbnm` in `jhbh` (in `status` when one is given), by point number.
PlanGridRows readPlanRows(const QSqlDatabase &db, const RowSource &source, std::span<const GridColumn> columns,
                      qint32 jhbh, qint32 sbnm, const QString &status = {}, qorva::DbError *err = nullptr);

// Every row of `jhbh` (in `status` when one is given), whatever its machine, in the source's
// order: the grids that show a whole month or forecast rather than one machine's rows.
PlanGridRows readMonthRows(const QSqlDatabase &db, const RowSource &source, std::span<const GridColumn> columns,
                           qint32 jhbh, const QString &status = {}, qorva::DbError *err = nullptr);
// The same list read by key, as those grids show it: the row keys in the grid's order, then the
// rows of some keys (in any order).
QList<qint64> readMonthKeys(const QSqlDatabase &db, const RowSource &source, qint32 jhbh, const QString &status = {},
                            qorva::DbError *err = nullptr);
PlanGridRows readMonthRowsByKey(const QSqlDatabase &db, const RowSource &source, std::span<const GridColumn> columns,
                                const QList<qint64> &keys, qorva::DbError *err = nullptr);
// The key of the first row (the lowest key) of `jhbh` (in `status` when one is given) with point
// number `point`; -1 for none.
qint32 readMonthKeyOfPoint(const QSqlDatabase &db, const RowSource &source, qint32 jhbh, const QString &status,
                           const QString &point, qorva::DbError *err = nullptr);

// The last day of a month (its header's jhsj); invalid when the month is gone.
QDate readMonthEnd(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, qorva::DbError *err = nullptr);

// One row of a month as the day and result dialogs open it: the month's last day, the row's
// point number, point name and status, and the texts of some date columns of the row.
struct MonthRow {
    QDate monthEnd; // invalid when the month is gone
    QString point;
    QString pointName;
    QString status;
    QStringList dates;
    qorva::RowSnapshot read; // the machine (sbnm), point number, status and date columns as read
};
MonthRow readMonthRow(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, qint32 mainId,
                      std::initializer_list<QStringView> dateColumns, qorva::DbError *err = nullptr);

// A row of a month as a window read it: its key, its machine and its point number. Row keys are
// given again once the newest rows are deleted, so the key names the row the window read only
// while machine and point number are still those read.
struct PlanRowRead {
    qint32 mainId = -1;
    qint32 sbnm = -1;
    QString point;
};
// The row `row` of month `jhbh` of a kind with points, reached only while it is the one read.
qorva::RowKey planRowKey(const CareKind &kind, qint32 jhbh, const PlanRowRead &row);
// The same row as a dialog read it (readMonthRow): its machine and point number from `read`.
qorva::RowKey planRowKey(const CareKind &kind, qint32 jhbh, qint32 mainId, const qorva::RowSnapshot &read);

// The departments recorded in the rows of `jhbh` (in `status` when one is given), as the print
// choosers offer them.
QStringList readRowDepartments(const QSqlDatabase &db, QStringView rows, qint32 jhbh, QStringView statusColumn,
                               const QString &status, bool descending, qorva::DbError *err = nullptr);

// The statements of the readings above, for the benchmark that replays them: the machines of a
// month (binds jhbh, and the status with a status column), a machine's labels (sbnm), a
// machine's rows (jhbh, sbnm, and the status when `byStatus`).
QString planMachinesSql(QStringView rows, QStringView statusColumn);
QString machineLabelsSql(QStringView rows);
QString planRowsSql(const RowSource &source, std::span<const GridColumn> columns, bool byStatus);
// A whole month's rows, and its row keys in order (binds jhbh, and the status when `byStatus`).
QString monthRowsSql(const RowSource &source, std::span<const GridColumn> columns, bool byStatus);
QString monthKeysSql(const RowSource &source, bool byStatus);

} // namespace tarvel
